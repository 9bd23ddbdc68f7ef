# SPDX-License-Identifier: GPL-3.0-or-later
# 32-bit x86 (Debian i386: i686 without SSE2, so the fill's plain loops)
# built on amd64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/cross-i386.cmake -DTINTARO_SYSROOT=DIR ...
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TINTARO_TRIPLET i686-linux-gnu)
set(TINTARO_MULTIARCH i386-linux-gnu)
set(TINTARO_DEBIAN_ARCH i386)
set(TINTARO_LOADER /lib/ld-linux.so.2)
set(TINTARO_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)
