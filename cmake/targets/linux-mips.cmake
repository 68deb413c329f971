# 32-bit MIPS Linux, big-endian, run under qemu-mips.
set(CHOICEGEN_TRIPLET mips-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CHOICEGEN_EMULATOR qemu-mips)
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
