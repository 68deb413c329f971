# 32-bit MIPS Linux, big-endian, run under qemu-mips.
set(CHOICEGEN_TRIPLET mips-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CHOICEGEN_EMULATOR qemu-mips)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
