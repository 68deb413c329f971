# 64-bit RISC-V Linux, run under qemu-riscv64.
set(CHOICEGEN_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
set(CHOICEGEN_EMULATOR qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
