# 64-bit MIPS Linux, release 6, little-endian, run under qemu-mips64el as
# an I6400, a release 6 processor.
set(CHOICEGEN_TRIPLET mipsisa64r6el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(CHOICEGEN_EMULATOR qemu-mips64el -cpu I6400)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
