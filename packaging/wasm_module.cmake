# A step of a WASI build's package (packages.cmake lists them), after
# cpack has made the page's .zip: the module the tests ran goes beside
# the packages as choicegen-VERSION-wasi.wasm, and into SHA256SUMS with
# them.
if(NOT CPACK_CHOICEGEN_MODULE)
    return()
endif()
set(module ${CPACK_OUTPUT_FILE_PREFIX}/${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-wasi.wasm)
# cpack makes the package folder only when it moves the .zip there, after
# this script: in a fresh checkout it isn't there yet.
file(MAKE_DIRECTORY ${CPACK_OUTPUT_FILE_PREFIX})
file(COPY_FILE ${CPACK_CHOICEGEN_MODULE} ${module})
list(APPEND CPACK_PACKAGE_FILES ${module})
