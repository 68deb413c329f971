// Runs a WASI command under Node as a native program runs on Linux:
//     node tools/run-wasi.mjs PROGRAM.wasm [ARGUMENT...]
// The command gets PROGRAM.wasm and the arguments as its words, byte for
// byte; standard input, output and error; the folder of its first
// argument, so that it opens that file by the name given, or fails to;
// the local time's offset from UTC; and its exit status goes to this
// process's parent, which sees its low eight bits as with any program.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

// Node warns that WASI is experimental when it is loaded; standard error
// is the command's alone.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');
const { wasiWordCalls } = createRequire(import.meta.url)('../web/wasi-words.js');

// process.argv has turned bytes that are not UTF-8 into U+FFFD; Linux
// keeps the words as given in /proc/self/cmdline, this script's own being
// the last ones there.
function givenWords() {
    const count = process.argv.length - 2;
    let line;
    try {
        line = fs.readFileSync('/proc/self/cmdline');
    } catch {
        return process.argv.slice(2).map((word) => Buffer.from(word));
    }
    const words = [];
    for (let start = 0; start < line.length; ) {
        const end = line.indexOf(0, start);
        words.push(line.subarray(start, end));
        start = end + 1;
    }
    return words.slice(words.length - count);
}

// The folder to preopen for the file the command opens by name, so that
// it opens the very file a native program would, or none.  wasi-libc
// looks a name up among the preopened folders' names, both without their
// leading "/" (and "./" for the folders): the folder's name must be a
// prefix of the file's, whole components, and the rest is opened inside
// that folder, where Node refuses a ".." and would take "a/../b" for "b"
// whatever "a" links to.  So: the folder named by all of the name up to
// its last "/", when that works; else the working folder or "/" for a
// name without ".."; else none, and the command can't open the file.
// Names are given to Node as strings: a folder outside UTF-8 isn't.
function folderOf(name) {
    const path = name.toString('latin1');  // a character a byte
    if (path === '') return null;
    const climbs = (rest) => rest.split('/').includes('..');
    const slash = path.lastIndexOf('/');
    const folder = slash < 0 ? '.' : slash === 0 ? '/' : path.slice(0, slash);
    const seen = path.replace(/^\/+/, '');
    const prefix = folder.replace(/^(?:\/|\.\/)*(?:\.$)?/, '');
    const end = prefix.replace(/\/+$/, '').length;
    let chosen = null;
    if (seen.startsWith(prefix) && (prefix === '' || seen[end] === '/' || end === seen.length) &&
        !climbs(seen.slice(prefix.length))) {
        chosen = folder;
    } else if (!climbs(seen)) {
        chosen = path.startsWith('/') ? '/' : '.';
    }
    try {
        return chosen && new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(Buffer.from(chosen, 'latin1'));
    } catch {
        return null;
    }
}

function isFolder(path) {
    try {
        return fs.statSync(path).isDirectory();
    } catch {
        return false;
    }
}

// wasi-libc's local time is UTC: the command gets TZ as the offset from
// UTC that the host's C library gives now (date reads TZ, or the host's
// own zone without it), in POSIX's fixed form: "UTC-09:00" is nine hours
// east of UTC.
function fixedZone() {
    const offset = execFileSync('date', ['+%z'], { encoding: 'latin1' }).trim();
    const [, sign, hours, minutes] = /^([+-])(\d\d)(\d\d)$/.exec(offset) ?? [, '+', '00', '00'];
    return `UTC${sign === '+' ? '-' : '+'}${hours}:${minutes}`;
}

const words = givenWords();
if (words.length === 0) {
    process.stderr.write('Usage: node run-wasi.mjs PROGRAM.wasm [ARGUMENT...]\n');
    process.exit(2);
}
const folder = words.length > 1 ? folderOf(words[1]) : null;
const wasi = new WASI({
    version: 'preview1',
    preopens: folder !== null && isFolder(folder) ? { [folder]: folder } : {},
});
const module = await WebAssembly.compile(fs.readFileSync(words[0]));
let instance;
const memory = () => instance.exports.memory;
const imports = wasi.getImportObject();
Object.assign(imports.wasi_snapshot_preview1, wasiWordCalls(memory, words, [Buffer.from(`TZ=${fixedZone()}`)]));
// A native program that writes to a pipe whose reader has gone is ended
// by SIGPIPE; Node ignores the signal, so the command would be told
// EPIPE instead: the run ends there, with the status a shell reports for
// the signal (128 + 13).
const write = imports.wasi_snapshot_preview1.fd_write;
const BROKEN_PIPE = 64;
imports.wasi_snapshot_preview1.fd_write = (...call) => {
    const errno = write(...call);
    if (errno === BROKEN_PIPE) process.exit(128 + 13);
    return errno;
};
instance = await WebAssembly.instantiate(module, imports);
process.exitCode = wasi.start(instance) ?? 0;
