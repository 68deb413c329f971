# 32-bit PowerPC Linux, big-endian, run under qemu-ppc.
set(CHOICEGEN_TRIPLET powerpc-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc)
set(CHOICEGEN_EMULATOR qemu-ppc)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
