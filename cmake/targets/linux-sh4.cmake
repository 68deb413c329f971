# SuperH SH-4 Linux, little-endian.  Debian 12's cross C library for it
# is miscompiled: in __libc_start_main the scan of the environment is a
# branch to itself (bf.s with add #4,r4 in its delay slot, no load, no
# test), so a static program spins there on a real SH-4 as under
# qemu-sh4; __tunables_init and strtod have the same fault, and its
# dynamic loader faults before its first system call.  So its tests are
# skipped and it is not released (its row says why).
# Its row of cmake/targets.tsv says how it is built: this file names the
# target for a build given it as its toolchain.
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
