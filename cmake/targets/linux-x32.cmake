# x32 Linux: 32-bit pointers on a 64-bit x86 processor.  A kernel with the
# x32 ABI (CONFIG_X86_X32_ABI) runs the programs itself; no emulator runs
# them, so elsewhere their tests are skipped.
set(CHOICEGEN_TRIPLET x86_64-linux-gnux32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CHOICEGEN_CANNOT_RUN_WHY "a kernel without the x32 ABI (CONFIG_X86_X32_ABI) runs no x32 program")
# Debian 12's x32 cross C library names its static maths library, in the
# script libm.a, by the paths of an x32 system (/usr/lib/TRIPLET/), not by
# where the cross package puts it: the link takes a copy with them mended.
file(READ /usr/${CHOICEGEN_TRIPLET}/lib/libm.a libm_script)
string(REPLACE /usr/lib/${CHOICEGEN_TRIPLET}/ /usr/${CHOICEGEN_TRIPLET}/lib/ libm_script "${libm_script}")
file(WRITE ${CMAKE_BINARY_DIR}/x32-libm/libm.a "${libm_script}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -L${CMAKE_BINARY_DIR}/x32-libm)
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
