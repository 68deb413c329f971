# Writes OUTPUT, a script that holds the module at MODULE as hexadecimal
# digits, which the page turns back into its bytes.
file(READ ${MODULE} digits HEX)
file(WRITE ${OUTPUT} "'use strict';\n// choicegen's WebAssembly module, made by the build from choicegen.wasm.\nconst choicegenModuleHex =\n    '${digits}';\n")
