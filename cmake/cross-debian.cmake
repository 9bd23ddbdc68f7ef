# SPDX-License-Identifier: GPL-3.0-or-later
# What the cross toolchain files share: Debian's cross compiler for
# TINTARO_TRIPLET, the libraries and headers of the sysroot made by
#   scripts/install-deps --sysroot ARCH DIR
# and given as -DTINTARO_SYSROOT=DIR, and qemu-user to run what is built
# (test discovery and ctest) with the sysroot's loader and libraries.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT TINTARO_SYSROOT OR NOT IS_DIRECTORY "${TINTARO_SYSROOT}/usr/lib/${TINTARO_MULTIARCH}")
  message(FATAL_ERROR "-DTINTARO_SYSROOT=DIR: a sysroot made by scripts/install-deps --sysroot")
endif()
# The compiler checks run in scratch projects of their own, which need it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TINTARO_SYSROOT)

set(CMAKE_C_COMPILER ${TINTARO_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TINTARO_TRIPLET}-g++)
set(CMAKE_SYSROOT ${TINTARO_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE ${TINTARO_MULTIARCH})

# Libraries, headers and packages from the sysroot only; programs run at
# build time (wayland-scanner, cups-config, gzip) from this machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/${TINTARO_MULTIARCH}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")

# Test discovery and ctest start every program through the sysroot's own
# loader: run by this kernel where it runs such programs (i386 on most amd64
# kernels), else under qemu-user. No binfmt registration is needed.
set(loader ${CMAKE_SYSROOT}${TINTARO_LOADER})
execute_process(COMMAND ${loader} --version RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${loader} --library-path
      ${CMAKE_SYSROOT}/lib/${TINTARO_MULTIARCH}:${CMAKE_SYSROOT}/usr/lib/${TINTARO_MULTIARCH})
  message(STATUS "${TINTARO_DEBIAN_ARCH} programs run natively, through ${loader}")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TINTARO_QEMU} -L ${CMAKE_SYSROOT})
  message(STATUS "${TINTARO_DEBIAN_ARCH} programs run under ${TINTARO_QEMU}: this kernel does not run them")
endif()
