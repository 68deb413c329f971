# Motorola 68k Linux, built for the 68040 and 68060 (CMakeLists.txt says
# why); its emulator runs it as a 68040.
# Its row of cmake/targets.tsv says how it is built: this file names the
# target for a build given it as its toolchain.
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
