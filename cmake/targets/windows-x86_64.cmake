# 64-bit Windows, run under Wine's 64-bit loader.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CHOICEGEN_WINE wine64)
include(${CMAKE_CURRENT_LIST_DIR}/../mingw-w64.cmake)
