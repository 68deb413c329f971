# The cross presets' toolchain: the target CHOICEGEN_TARGET names, a row
# of cmake/targets.tsv, taken from the environment as the presets take it
# (or from the cache, which keeps it for a configure run again without
# it, and from a check's try_compile, which is handed it).  A target with
# a file of its own in cmake/targets/ is built by that file: what it
# needs beyond its row, or its name for a build given it as its
# toolchain.  Any other Linux target is built by its row alone.
if(NOT "$ENV{CHOICEGEN_TARGET}" STREQUAL "")
    set(CHOICEGEN_TARGET $ENV{CHOICEGEN_TARGET})
endif()
set(CHOICEGEN_TARGET "${CHOICEGEN_TARGET}" CACHE STRING "The target built, a row of cmake/targets.tsv" FORCE)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/targets/${CHOICEGEN_TARGET}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/targets/${CHOICEGEN_TARGET}.cmake)
elseif(CHOICEGEN_TARGET MATCHES "^linux-")
    include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
else()
    message(FATAL_ERROR "\"${CHOICEGEN_TARGET}\": not a target (CHOICEGEN_TARGET names a row of cmake/targets.tsv)")
endif()
