# CMake has no platform file for WASI: its programs are WebAssembly
# modules, named .wasm, with no shared libraries to make or link.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
