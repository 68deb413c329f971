# 32-bit MIPS Linux, little-endian, run under qemu-mipsel.
set(CHOICEGEN_TRIPLET mipsel-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CHOICEGEN_EMULATOR qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
