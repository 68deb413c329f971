# 32-bit Windows, run under Wine's 32-bit loader.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CHOICEGEN_WINE wine)
include(${CMAKE_CURRENT_LIST_DIR}/../mingw-w64.cmake)
