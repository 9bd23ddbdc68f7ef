# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit ARM (Debian arm64, 64-bit Raspberry Pi OS) built on amd64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/cross-arm64.cmake -DTINTARO_SYSROOT=DIR ...
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TINTARO_TRIPLET aarch64-linux-gnu)
set(TINTARO_MULTIARCH aarch64-linux-gnu)
set(TINTARO_DEBIAN_ARCH arm64)
set(TINTARO_LOADER /lib/ld-linux-aarch64.so.1)
set(TINTARO_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)
