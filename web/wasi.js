// The little of WASI (preview1) that choicegen's module asks for, over a
// host that gives it its words and environment, the clock, standard
// output and error, and the one file the program opens, its list.  The
// page runs the module with it (a plain script: a page opened from its
// folder can't load modules), and so does the Node runner beside it,
// run-wasi.mjs (which loads it as a CommonJS module).  It answers the
// calls the module makes, as it makes them, and no other
// (tests/wasi/wasi_calls.mjs holds it to that): any other call is not
// supported.
'use strict';

// WASI's numbers for the errors a host may give the module: those a
// failed read or write may have, which its messages name, and the
// answers it gets from the layer.  A failed open is told without its
// reason (any error will do); every other reason is io.
const WASI_ERRNO = {
    success: 0, badf: 8, dquot: 19, fbig: 22, inval: 28, io: 29, noent: 44, nospc: 51, nosys: 52, perm: 63,
};
class WasiExit {
    constructor(status) {
        this.status = status;
    }
}

// POSIX's fixed form of a zone secondsEast seconds east of UTC, which the
// module applies to the clock (it knows no zone rules): "UTC-09:00" is
// nine hours east, "UTC+00:17:30" seventeen and a half minutes west.
function fixedZone(secondsEast) {
    const off = Math.abs(secondsEast);
    const two = (n) => String(n).padStart(2, '0');
    const seconds = off % 60 === 0 ? '' : `:${two(off % 60)}`;
    return `UTC${secondsEast > 0 ? '-' : '+'}${two(Math.floor(off / 3600))}:${two(Math.floor(off / 60) % 60)}${seconds}`;
}

// The calls of a run over host:
//   words, environment: arrays of Uint8Array, handed over byte for byte;
//   now(): the time in nanoseconds since 1970 UTC, a BigInt (negative
//     before 1970);
//   write(fd, bytes): fd 1 or 2; returns a WASI errno;
//   open(path): the file the module opens by path (its bytes, as wasi-libc
//     hands them over: "a/b" for "/a/b"), as { folder, read(into),
//     close() if the host holds the file open } where read fills the
//     Uint8Array into from where the last read ended and returns the count
//     (or minus a WASI errno), or else a WASI errno;
//   ended(exports), if given: called with the module's exports once the
//     run has ended.
// The list, once open, is the descriptor listFd.  memory() is the
// module's memory, asked at each call (it may grow).
function wasiCalls(memory, host, listFd) {
    const view = () => new DataView(memory().buffer);
    const bytesAt = (at, length) => new Uint8Array(memory().buffer, at, length);
    let list = null;

    // Calls on a list of buffers, each { pointer, length } at iovs: use
    // returns the count it did, or minus an errno.
    const eachBuffer = (iovs, count, doneAt, use) => {
        let total = 0;
        for (let i = 0; i < count; i++) {
            const buffer = bytesAt(view().getUint32(iovs + 8 * i, true), view().getUint32(iovs + 8 * i + 4, true));
            const done = use(buffer);
            if (done < 0) {
                if (total === 0) return -done;
                break;
            }
            total += done;
            if (done < buffer.length) break;
        }
        view().setUint32(doneAt, total, true);
        return WASI_ERRNO.success;
    };
    const sizes = (words) => (countAt, sizeAt) => {
        view().setUint32(countAt, words.length, true);
        view().setUint32(sizeAt, words.reduce((size, word) => size + word.length + 1, 0), true);
        return WASI_ERRNO.success;
    };
    const copy = (words) => (pointersAt, at) => {
        words.forEach((word, i) => {
            view().setUint32(pointersAt + 4 * i, at, true);
            bytesAt(at, word.length + 1).set([...word, 0]);
            at += word.length + 1;
        });
        return WASI_ERRNO.success;
    };
    return {
        args_sizes_get: sizes(host.words),
        args_get: copy(host.words),
        environ_sizes_get: sizes(host.environment),
        environ_get: copy(host.environment),
        clock_time_get(id, precision, at) {
            view().setBigUint64(at, BigInt.asUintN(64, host.now()), true);
            return WASI_ERRNO.success;
        },
        // Standard output and error: the module writes to no other.
        fd_write(fd, iovs, count, writtenAt) {
            return eachBuffer(iovs, count, writtenAt, (buffer) => {
                const errno = host.write(fd, buffer.slice());
                return errno === WASI_ERRNO.success ? buffer.length : -errno;
            });
        },
        // The list, the one file it opens: it asks whether that is a
        // folder, reads it from start to end and closes it.
        path_open(fd, dirFlags, at, length, openFlags, rights, inherited, fdFlags, openedAt) {
            const opened = host.open(bytesAt(at, length).slice());
            if (typeof opened === 'number') return opened;
            list = opened;
            view().setUint32(openedAt, listFd, true);
            return WASI_ERRNO.success;
        },
        fd_filestat_get(fd, at) {
            bytesAt(at, 64).fill(0);
            view().setUint8(at + 16, list.folder ? 3 : 4);  // the file type; nothing else is read
            return WASI_ERRNO.success;
        },
        fd_read(fd, iovs, count, readAt) {
            return eachBuffer(iovs, count, readAt, (buffer) => list.read(buffer));
        },
        fd_close() {
            if (list.close) list.close();
            return WASI_ERRNO.success;
        },
        proc_exit(status) {
            throw new WasiExit(status);
        },
    };
}

// Runs the compiled module once over host (as wasiCalls has it), with one
// preopened folder, "/", and returns its exit status.
function runWasiCommand(module, host) {
    const ROOT_FD = 3;
    let instance;
    const memory = () => instance.exports.memory;
    const calls = wasiCalls(memory, host, ROOT_FD + 1);
    const view = () => new DataView(memory().buffer);
    Object.assign(calls, {
        fd_prestat_get(fd, at) {
            if (fd !== ROOT_FD) return WASI_ERRNO.badf;
            view().setUint32(at, 0, true);
            view().setUint32(at + 4, 1, true);
            return WASI_ERRNO.success;
        },
        fd_prestat_dir_name(fd, at) {
            view().setUint8(at, 0x2f);  // "/"
            return WASI_ERRNO.success;
        },
        // Asked of the folder before a file in it is opened: wasi-libc
        // hands path_open the rights it reads here, which path_open does
        // not look at.
        fd_fdstat_get() {
            return WASI_ERRNO.success;
        },
    });
    const imports = {};
    for (const { module: from, name } of WebAssembly.Module.imports(module)) {
        imports[from] = imports[from] || {};
        imports[from][name] = calls[name] || (() => WASI_ERRNO.nosys);
    }
    instance = new WebAssembly.Instance(module, imports);
    let status = 0;
    try {
        instance.exports._start();
    } catch (exit) {
        if (!(exit instanceof WasiExit)) throw exit;
        status = exit.status;
    }
    // What the module keeps of the run can still be asked of it.
    if (host.ended) host.ended(instance.exports);
    return status;
}

if (typeof module !== 'undefined') module.exports = { WASI_ERRNO, fixedZone, wasiCalls, runWasiCommand };
