# Whether this machine runs the programs of the Linux target being cross
# built, started as the tests start them (under its emulator, or by the
# kernel itself): a small program of the target, linked as the program
# is, must start and say so.  Where it does not (a kernel without the x32
# ABI, an emulator that fails), CHOICEGEN_CANNOT_RUN holds why, the
# toolchain's CHOICEGEN_CANNOT_RUN_WHY where it knows: every test that
# would start a program of the target is skipped with that reason, and,
# unless a machine booted for them runs them (x32's machine test), the
# package step refuses (packaging/packages.cmake), as the tests did not
# run the program.  Run by a configure with tests alone.
set(CHOICEGEN_CANNOT_RUN "")
set(probe ${PROJECT_BINARY_DIR}/runs_here/runs_here)
set(probe_link ${CHOICEGEN_TARGET_LINK_OPTIONS})
if(CHOICEGEN_STATIC)
    list(APPEND probe_link -static)
endif()
try_compile(probe_built ${PROJECT_BINARY_DIR}/runs_here SOURCES ${CMAKE_CURRENT_LIST_DIR}/runs_here.cc
            LINK_OPTIONS ${probe_link} COPY_FILE ${probe} OUTPUT_VARIABLE probe_log)
if(NOT probe_built)
    message(FATAL_ERROR "Can't build a program for ${CMAKE_LIBRARY_ARCHITECTURE}:\n${probe_log}")
endif()
# A failing emulator may also hang, not only fault.
execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${probe} TIMEOUT 10
                RESULT_VARIABLE probe_status OUTPUT_VARIABLE probe_output ERROR_VARIABLE probe_output)
if(NOT probe_status STREQUAL "0" OR NOT probe_output STREQUAL "runs\n")
    string(STRIP "${probe_output}" probe_output)
    set(CHOICEGEN_CANNOT_RUN "${CHOICEGEN_CANNOT_RUN_WHY}")
    if(NOT CHOICEGEN_CANNOT_RUN)
        set(CHOICEGEN_CANNOT_RUN "the programs of ${CMAKE_LIBRARY_ARCHITECTURE} do not run here")
    endif()
    message(WARNING "The tests that start a program are skipped: ${CHOICEGEN_CANNOT_RUN} "
                    "(a program of the target ended with \"${probe_status}\": ${probe_output})")
endif()
