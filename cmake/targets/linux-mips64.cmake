# 64-bit MIPS Linux, big-endian, run under qemu-mips64.
set(CHOICEGEN_TRIPLET mips64-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(CHOICEGEN_EMULATOR qemu-mips64)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
