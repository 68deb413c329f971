// Runs a WASI command under Node's own WASI, node:wasi, and nothing of
// the project's (web/wasi.js, web/run-wasi.mjs): the module must need no
// more than a WASI implementation gives.  The words are the arguments
// as Node has them, the folder of the list is the one preopened, the
// environment is empty (so the local time is UTC).
// Usage: node --no-warnings node_wasi.mjs PROGRAM.wasm [ARGUMENT...]
import { WASI } from 'node:wasi';
import fs from 'node:fs';

const words = process.argv.slice(2);
const folder = words[1]?.startsWith('/') ? '/' : '.';
const wasi = new WASI({ version: 'preview1', args: words, env: {}, preopens: { [folder]: folder }, returnOnExit: true });
const module = await WebAssembly.compile(fs.readFileSync(words[0]));
// wasiImport, not getImportObject(), which Node 18 (Debian 12's) lacks.
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
