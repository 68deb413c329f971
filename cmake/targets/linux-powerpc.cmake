# 32-bit PowerPC Linux, big-endian, run under qemu-ppc.
set(CHOICEGEN_TRIPLET powerpc-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc)
set(CHOICEGEN_EMULATOR qemu-ppc)
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
