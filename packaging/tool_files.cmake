# The tools whose work is in the packages' bytes, for the build record:
# the compiler driver, its compiler proper, assembler and linker, the
# libraries linked into the program (C library, C++ and compiler
# run-times, mingw-w64's libssp) and the headers it is compiled with,
# objcopy and ar, CMake, and the archivers (dpkg also reads the record).
set(CPACK_CHOICEGEN_TOOL_FILES ${CMAKE_CXX_COMPILER} ${CMAKE_AR} ${CMAKE_OBJCOPY} ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND})
if(WIN32)
    set(c_library libmsvcrt.a)
else()
    set(c_library libc.a)
endif()
# Asked as the build asks the compiler: for its target (clang's), in its
# sysroot, with the toolchain's header folders and start files.
set(target_flags "")
if(CMAKE_CXX_COMPILER_TARGET)
    list(APPEND target_flags ${CMAKE_CXX_COMPILE_OPTIONS_TARGET}${CMAKE_CXX_COMPILER_TARGET})
endif()
if(CMAKE_SYSROOT)
    list(APPEND target_flags ${CMAKE_CXX_COMPILE_OPTIONS_SYSROOT}${CMAKE_SYSROOT})
endif()
foreach(folder IN LISTS CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES)
    list(APPEND target_flags -isystem ${folder})
endforeach()
separate_arguments(toolchain_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_STANDARD_LIBRARIES}")
list(APPEND target_flags ${toolchain_flags})
foreach(query IN ITEMS -print-prog-name=cc1plus -print-prog-name=as -print-prog-name=ld -print-libgcc-file-name
                       -print-file-name=libstdc++.a -print-file-name=${c_library} -print-file-name=libssp.a)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${target_flags} ${query} OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${file}")  # a program on the PATH, or a library the compiler has none of
        unset(program)
        find_program(program ${file} NO_CACHE)
        set(file ${program})
    endif()
    if(EXISTS "${file}")
        list(APPEND CPACK_CHOICEGEN_TOOL_FILES ${file})
    endif()
endforeach()
# The linker the compiler runs (the last command of a link it shows,
# collect2 for g++, wasm-ld for clang's WebAssembly).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${target_flags} "-###" -x c++ /dev/null -o main ERROR_VARIABLE link OUTPUT_QUIET)
string(REGEX MATCHALL "\n \"?/[^\" ]+" commands "${link}")
list(POP_BACK commands linker)
string(REGEX REPLACE "^\n \"?" "" linker "${linker}")
if(EXISTS "${linker}")
    list(APPEND CPACK_CHOICEGEN_TOOL_FILES ${linker})
endif()
# The headers the program's sources include, as the compiler finds them:
# the C library's, the kernel's and the C++ library's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${target_flags} -M -std=c++17 -I${PROJECT_SOURCE_DIR}/src
                        ${CHOICEGEN_CORE_SOURCES} ${PROJECT_SOURCE_DIR}/src/main.cc
                OUTPUT_VARIABLE dependencies COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "/[^ \\\n]+\\.h|/[^ \\\n]+/c\\+\\+/[^ \\\n]+" headers "${dependencies}")
foreach(header IN LISTS headers)
    if(NOT header MATCHES "^${PROJECT_SOURCE_DIR}/")
        list(APPEND CPACK_CHOICEGEN_TOOL_FILES ${header})
    endif()
endforeach()
# The files of a sysroot made from downloaded packages (cmake/linux-gnu.cmake)
# are no installed package's: the record names the packages it was made of.
if(CHOICEGEN_SYSROOT)
    list(FILTER CPACK_CHOICEGEN_TOOL_FILES EXCLUDE REGEX "^${CHOICEGEN_SYSROOT}/")
    file(STRINGS ${CHOICEGEN_SYSROOT}/../packages.txt CPACK_CHOICEGEN_DOWNLOADED)
    # And each architecture's libc6-dev in apt's lists when it was made,
    # which the record holds the C libraries to.
    if(EXISTS ${CHOICEGEN_SYSROOTS}/libc6-dev-candidates.txt)
        file(STRINGS ${CHOICEGEN_SYSROOTS}/libc6-dev-candidates.txt CPACK_CHOICEGEN_LIBC_CANDIDATES)
    endif()
endif()
# git writes the source release's tar.
foreach(archiver IN ITEMS tar gzip zip dpkg git)
    unset(archiver_program)
    find_program(archiver_program ${archiver} NO_CACHE)
    if(archiver_program)
        list(APPEND CPACK_CHOICEGEN_TOOL_FILES ${archiver_program})
    endif()
endforeach()
