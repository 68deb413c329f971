# x32 Linux: 32-bit pointers on a 64-bit x86 processor.  A kernel with the
# x32 ABI (CONFIG_X86_X32_ABI) runs the programs itself; no emulator runs
# them.  On a kernel without it, the tests run them in a machine:
# qemu-system-x86_64 boots Debian's kernel, built with the ABI and turning
# it on by syscall.x32=y, which tests/cross/machine_kernel.sh downloads.
set(CHOICEGEN_CANNOT_RUN_WHY "this kernel has no x32 ABI: the machine test runs the unit tests and the lists under Debian's kernel")
get_filename_component(kernel ${CMAKE_CURRENT_LIST_DIR}/../../build/machine-kernel/vmlinuz ABSOLUTE)
set(CHOICEGEN_MACHINE_KERNEL ${kernel} CACHE FILEPATH "The kernel that runs the x32 programs (tests/cross/machine_kernel.sh)")
set(CHOICEGEN_MACHINE_APPEND syscall.x32=y)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
# Debian 12's x32 cross C library names its static maths library, in the
# script libm.a, by the paths of an x32 system (/usr/lib/TRIPLET/), not by
# where the cross package puts it: the build links a copy with them
# mended, which it makes in its tree (CMakeLists.txt).
set(CHOICEGEN_LIBM_SCRIPT_TO_MEND /usr/${CHOICEGEN_TRIPLET}/lib/libm.a)
