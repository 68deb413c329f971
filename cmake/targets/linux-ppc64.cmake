# 64-bit POWER Linux, big-endian, run under qemu-ppc64.
set(CHOICEGEN_TRIPLET powerpc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(CHOICEGEN_EMULATOR qemu-ppc64)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
