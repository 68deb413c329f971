# Run by cpack after it has made a WASI build's .zip, before the
# checksums: the module the tests ran goes beside the packages as
# choicegen-VERSION-wasi.wasm, and into SHA256SUMS with them.
set(module ${CPACK_OUTPUT_FILE_PREFIX}/${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-wasi.wasm)
# cpack makes the package folder only when it moves the .zip there, after
# this script: in a fresh checkout it isn't there yet.
file(MAKE_DIRECTORY ${CPACK_OUTPUT_FILE_PREFIX})
file(COPY_FILE ${CPACK_CHOICEGEN_MODULE} ${module})
list(APPEND CPACK_PACKAGE_FILES ${module})
