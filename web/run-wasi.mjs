#!/bin/sh
':' //; closed=; for fd in 0 1; do { true 9<&$fd; } 2>/dev/null || closed=$closed$fd; done
':' //; true 9<&2 || closed=${closed}2; RUN_WASI_CLOSED_STREAMS=$closed exec node "$0" "$@"
// Runs a WASI command under Node as a native program runs on Linux:
//     web/run-wasi.mjs PROGRAM.wasm [ARGUMENT...]
// in the sources (it needs wasi.js beside it).  The lines above are the
// shell's, which starts the file as a program: they tell Node which
// standard streams are closed, which Node itself can't know (see
// closedAtStart).  The command gets PROGRAM.wasm
// and the arguments as its words, byte for byte; standard output and
// error; the file its first argument names, opened by Linux itself, so
// that it reads the very file a native program would or fails as that
// one would; the local time's offset from UTC; and its exit status goes
// to this process's parent, which sees its low eight bits as with any
// program.  Other files (a test program's own) are Node's WASI's, in the
// working folder.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';

// Node warns that WASI is experimental when it is loaded; standard error
// is the command's alone.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');
let shared;
try {
    shared = createRequire(import.meta.url)('./wasi.js');
} catch {
    process.stderr.write('run-wasi.mjs: no wasi.js beside it: run it where it is in the sources\n');
    process.exit(2);
}
const { WASI_ERRNO, fixedZone, wasiCalls } = shared;

// The runner's own failures: a line on standard error and status 2.
function fail(message) {
    process.stderr.write(`run-wasi.mjs: ${message}\n`);
    process.exit(2);
}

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

// wasi-libc's local time is UTC: the command gets TZ as the offset from
// UTC of the local time that the host's C library gives now, seconds and
// all (date reads TZ, or the host's own zone without it), which in a zone
// that counts leap seconds (right/...) is not the zone's own offset.
function hostZone() {
    const now = Math.floor(Date.now() / 1000);
    let local;
    try {
        local = execFileSync('date', ['-d', `@${now}`, '+%Y-%m-%d %H:%M:%S'],
            { encoding: 'latin1', stdio: ['ignore', 'pipe', 'inherit'] }).trim();
    } catch (error) {
        fail(error.code === 'ENOENT' ? "no `date' on PATH: it tells the local time's offset from UTC"
            : `\`date -d @${now}' failed: ${error.message}`);
    }
    const fields = /^(\d+)-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(local) ?? fail(
        `\`date -d @${now}' gave "${local}", not a local time such as 2024-02-09 17:07:06`);
    const [year, month, day, hours, minutes, seconds] = fields.slice(1).map(Number);
    return fixedZone(Date.UTC(year, month - 1, day, hours, minutes, seconds) / 1000 - now);
}

// A native program's failures, as WASI numbers them (the others: io),
// by the name of their number: Node names some UNKNOWN (EDQUOT).
const nameOf = (error) => Object.keys(os.constants.errno).find((name) => os.constants.errno[name] === -error.errno);
const errnoOf = (error) => WASI_ERRNO[String(nameOf(error) ?? error.code).slice(1).toLowerCase()] ?? WASI_ERRNO.io;

// Node puts /dev/null, open for reading and writing, in place of a
// standard stream that is closed when it starts, and nothing it can read
// tells that one from a /dev/null open for reading and writing that it
// was given (subprocess.DEVNULL, stdio 'ignore', "<>/dev/null"): the same
// file, flags and mount.  So a stream counts as closed when the shell
// lines above found it closed, and it is that stand-in: the command's
// writes there fail, and a name that leads to it (/dev/stdin) leads
// nowhere, as for a native program.  Started by node itself, the runner
// can't tell, and every stream counts as open.
function closedAtStart(fd) {
    if (!(process.env.RUN_WASI_CLOSED_STREAMS ?? '').includes(String(fd))) return false;
    try {
        const flags = /^flags:\s*(\d+)/m.exec(fs.readFileSync(`/proc/self/fdinfo/${fd}`, 'latin1'))[1];
        return fs.readlinkSync(`/proc/self/fd/${fd}`) === '/dev/null' && (parseInt(flags, 8) & 3) === 2;
    } catch {
        return false;
    }
}

const words = givenWords();
if (words.length === 0) fail('usage: run-wasi.mjs PROGRAM.wasm [ARGUMENT...]');
const closed = [0, 1, 2].map(closedAtStart);
let module;
try {
    module = await WebAssembly.compile(fs.readFileSync(words[0]));
} catch (error) {
    fail(`can't run ${words[0]}: ${error.message}`);
}

// The command's first argument as wasi-libc hands it over to open it:
// without its leading "/"s, and "." for none left.
function isTheList(path) {
    const name = words[1];
    if (name === undefined) return false;
    const start = name.findIndex((byte) => byte !== 0x2f);
    return Buffer.from(path).equals(start < 0 ? Buffer.from('.') : name.subarray(start));
}

// The file the command's first argument names, which Linux opens here as
// it would for a native program: with the streams that were closed at
// the start closed again, so that /dev/stdin and the like lead nowhere.
function open() {
    const name = words[1];
    closed.forEach((isClosed, stream) => isClosed && fs.closeSync(stream));
    let fd;
    try {
        fd = fs.openSync(name, 'r');
    } catch (error) {
        return errnoOf(error);
    }
    const read = (into) => {
        try {
            return fs.readSync(fd, into, 0, into.length, null);
        } catch (error) {
            return -errnoOf(error);
        }
    };
    return { folder: fs.fstatSync(fd).isDirectory(), read, close: () => fs.closeSync(fd) };
}

// A native program that writes to a pipe whose reader has gone is ended
// by SIGPIPE; Node ignores the signal, so the run ends here, with the
// status a shell reports for the signal (128 + 13).
function write(fd, bytes) {
    if (closed[fd]) return WASI_ERRNO.badf;
    for (let done = 0; done < bytes.length; ) {
        try {
            done += fs.writeSync(fd, bytes, done);
        } catch (error) {
            if (error.code === 'EPIPE') process.exit(128 + 13);
            if (error.code !== 'EAGAIN') return errnoOf(error);
        }
    }
    return WASI_ERRNO.success;
}

// The calls for the words, the zone, standard output and error, and the
// list are this runner's (on the list, any the layer doesn't answer is
// not supported); the rest are Node's WASI's.
const LIST_FD = 1 << 30;  // beyond any descriptor Node's WASI gives
const wasi = new WASI({ version: 'preview1', preopens: words[1]?.[0] === 0x2f ? { '/': '/' } : { '.': '.' } });
// wasiImport, not getImportObject(), which Node 18 (Debian 12's) lacks.
const imports = { wasi_snapshot_preview1: wasi.wasiImport };
const node = { ...imports.wasi_snapshot_preview1 };
let instance;
const ours = wasiCalls(() => instance.exports.memory, {
    words,
    environment: [Buffer.from(`TZ=${hostZone()}`)],
    now: () => BigInt(Date.now()) * 1000000n,
    write,
    open,
}, LIST_FD);
const notSupported = () => WASI_ERRNO.nosys;
const onList = (name) => (fd, ...rest) => (fd === LIST_FD ? ours[name] ?? notSupported : node[name])(fd, ...rest);
Object.assign(imports.wasi_snapshot_preview1, {
    args_sizes_get: ours.args_sizes_get,
    args_get: ours.args_get,
    environ_sizes_get: ours.environ_sizes_get,
    environ_get: ours.environ_get,
    fd_write: (fd, ...rest) => (fd === 1 || fd === 2 ? ours : node).fd_write(fd, ...rest),
    path_open(fd, dirFlags, at, length, ...rest) {
        const path = new Uint8Array(instance.exports.memory.buffer, at, length);
        return (isTheList(path) ? ours : node).path_open(fd, dirFlags, at, length, ...rest);
    },
    ...Object.fromEntries(Object.keys(node).filter((name) => name.startsWith('fd_') && name !== 'fd_write')
        .map((name) => [name, onList(name)])),
});
instance = await WebAssembly.instantiate(module, imports);
process.exitCode = wasi.start(instance) ?? 0;
