# SuperH SH-4 Linux, little-endian, run under qemu-sh4.  Debian 12's
# cross C library for it is miscompiled: in __libc_start_main the scan of
# the environment is a branch to itself (bf.s with add #4,r4 in its delay
# slot, no load, no test), so a static program spins there on a real
# SH-4 as under qemu-sh4; __tunables_init and strtod have the same fault,
# and its dynamic loader faults before its first system call.  So the
# tests are skipped and nothing is released (doc/releasing.md).
set(CHOICEGEN_TRIPLET sh4-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(CHOICEGEN_EMULATOR qemu-sh4)
set(CHOICEGEN_CANNOT_RUN_WHY "Debian 12's C library for SH-4 never leaves its start (a branch to itself)")
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
