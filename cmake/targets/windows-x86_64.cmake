# 64-bit Windows, run under Wine's 64-bit loader.  Its row of
# cmake/targets.tsv says how it is built: this file names the target for
# a build given it as its toolchain.
include(${CMAKE_CURRENT_LIST_DIR}/../mingw-w64.cmake)
