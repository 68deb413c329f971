# 32-bit ARM Linux, soft-float (ARMv5TE and later); its emulator runs it
# as an ARM926, the oldest processor the target is for.
# Its row of cmake/targets.tsv says how it is built: this file names the
# target for a build given it as its toolchain.
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
