# 64-bit MIPS Linux, little-endian, run under qemu-mips64el.
set(CHOICEGEN_TRIPLET mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(CHOICEGEN_EMULATOR qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
