# 32-bit ARM Linux, hard-float (ARMv7 and later).
# Its row of cmake/targets.tsv says how it is built: this file names the
# target for a build given it as its toolchain.
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
