# 64-bit MIPS Linux, release 6, little-endian; its emulator runs it as an
# I6400, a release 6 processor.
# Its row of cmake/targets.tsv says how it is built: this file names the
# target for a build given it as its toolchain.
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
