# 64-bit RISC-V Linux, run under qemu-riscv64.
set(CHOICEGEN_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
set(CHOICEGEN_EMULATOR qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
