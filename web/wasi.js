// The little of WASI (preview1) that choicegen's module asks for, in the
// page: its words, TZ, the clock, standard output and error gathered as
// bytes, and one file, the list, which any name the module opens is
// (the page has no other).  Needs wasi-words.js.
'use strict';

const WASI_ERRNO = { success: 0, badf: 8, inval: 28, noent: 44, nosys: 52, spipe: 70 };
const LIST_FD = 4;
const ROOT_FD = 3;  // the one preopened folder, "/"

class WasiExit {
    constructor(status) {
        this.status = status;
    }
}

// Runs the compiled module once: words and list are Uint8Arrays, zone a
// TZ value.  Returns { status, stdout, stderr }, the last two as bytes.
function runWasiCommand(module, words, list, zone) {
    let instance;
    const memory = () => instance.exports.memory;
    const view = () => new DataView(memory().buffer);
    const bytesAt = (at, length) => new Uint8Array(memory().buffer, at, length);
    const output = { 1: [], 2: [] };
    let position = 0;

    // Calls on a list of buffers: each one { pointer, length } at iovs.
    const eachBuffer = (iovs, count, use) => {
        let total = 0;
        for (let i = 0; i < count; i++) {
            const at = view().getUint32(iovs + 8 * i, true);
            const length = view().getUint32(iovs + 8 * i + 4, true);
            const done = use(bytesAt(at, length));
            total += done;
            if (done < length) break;
        }
        return total;
    };
    const calls = {
        ...wasiWordCalls(memory, words, [new TextEncoder().encode(`TZ=${zone}`)]),
        clock_time_get(id, precision, at) {
            view().setBigUint64(at, BigInt(Date.now()) * 1000000n, true);
            return WASI_ERRNO.success;
        },
        fd_write(fd, iovs, count, writtenAt) {
            if (!output[fd]) return WASI_ERRNO.badf;
            view().setUint32(writtenAt, eachBuffer(iovs, count, (buffer) => {
                output[fd].push(buffer.slice());
                return buffer.length;
            }), true);
            return WASI_ERRNO.success;
        },
        fd_read(fd, iovs, count, readAt) {
            if (fd !== LIST_FD) return WASI_ERRNO.badf;
            view().setUint32(readAt, eachBuffer(iovs, count, (buffer) => {
                const piece = list.subarray(position, position + buffer.length);
                buffer.set(piece);
                position += piece.length;
                return piece.length;
            }), true);
            return WASI_ERRNO.success;
        },
        fd_seek(fd, offset, whence, resultAt) {
            if (fd !== LIST_FD) return fd <= 2 ? WASI_ERRNO.spipe : WASI_ERRNO.badf;
            const to = Number(offset) + [0, position, list.length][whence];
            if (!(to >= 0)) return WASI_ERRNO.inval;
            position = to;
            view().setBigUint64(resultAt, BigInt(position), true);
            return WASI_ERRNO.success;
        },
        fd_close: (fd) => (fd === LIST_FD ? WASI_ERRNO.success : WASI_ERRNO.badf),
        // The kind of each descriptor: 2 a character device, 3 a folder, 4 a file.
        fd_fdstat_get(fd, at) {
            const kind = fd <= 2 ? 2 : fd === ROOT_FD ? 3 : fd === LIST_FD ? 4 : 0;
            if (kind === 0) return WASI_ERRNO.badf;
            bytesAt(at, 24).fill(0);
            view().setUint8(at, kind);
            view().setBigUint64(at + 8, 0xffffffffn, true);
            view().setBigUint64(at + 16, 0xffffffffn, true);
            return WASI_ERRNO.success;
        },
        fd_filestat_get(fd, at) {
            if (fd !== LIST_FD) return WASI_ERRNO.badf;
            bytesAt(at, 64).fill(0);
            view().setUint8(at + 16, 4);
            view().setBigUint64(at + 24, 1n, true);
            view().setBigUint64(at + 32, BigInt(list.length), true);
            return WASI_ERRNO.success;
        },
        fd_prestat_get(fd, at) {
            if (fd !== ROOT_FD) return WASI_ERRNO.badf;
            view().setUint32(at, 0, true);
            view().setUint32(at + 4, 1, true);
            return WASI_ERRNO.success;
        },
        fd_prestat_dir_name(fd, at, length) {
            if (fd !== ROOT_FD || length < 1) return WASI_ERRNO.badf;
            view().setUint8(at, 0x2f);  // "/"
            return WASI_ERRNO.success;
        },
        // Every name but the folder itself is the list: the name a
        // command line gives, whatever its folder.  An empty name comes as
        // "." and one that ends in "/" names a folder: neither opens.
        path_open(fd, dirFlags, at, length, openFlags, rights, inherited, fdFlags, openedAt) {
            const path = bytesAt(at, length);
            if (fd !== ROOT_FD) return WASI_ERRNO.badf;
            if (length === 0 || path[length - 1] === 0x2f || (length === 1 && path[0] === 0x2e)) return WASI_ERRNO.noent;
            position = 0;
            view().setUint32(openedAt, LIST_FD, true);
            return WASI_ERRNO.success;
        },
        proc_exit(status) {
            throw new WasiExit(status);
        },
    };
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
    const joined = (pieces) => {
        const bytes = new Uint8Array(pieces.reduce((size, piece) => size + piece.length, 0));
        let at = 0;
        for (const piece of pieces) {
            bytes.set(piece, at);
            at += piece.length;
        }
        return bytes;
    };
    return { status, stdout: joined(output[1]), stderr: joined(output[2]) };
}
