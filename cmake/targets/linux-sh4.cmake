# SuperH SH-4 Linux, little-endian, run under qemu-sh4.  Debian 12's
# qemu-sh4 (7.2) runs no SH-4 program: it mis-runs the first loop of the
# C library's start (a static program never leaves it, a dynamic one
# faults before its first system call), so here the tests are skipped.
set(CHOICEGEN_TRIPLET sh4-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(CHOICEGEN_EMULATOR qemu-sh4)
set(CHOICEGEN_CANNOT_RUN_WHY "Debian 12's qemu-sh4 (7.2) fails in the start of every SH-4 program")
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
