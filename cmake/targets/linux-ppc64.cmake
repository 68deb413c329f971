# 64-bit POWER Linux, big-endian, run under qemu-ppc64.
set(CHOICEGEN_TRIPLET powerpc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(CHOICEGEN_EMULATOR qemu-ppc64)
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
