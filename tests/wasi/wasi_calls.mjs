// The WASI calls the module makes, run as the page runs it (web/wasi.js's
// runWasiCommand) on the lists that take it down each of its ways: the
// layer answers every call a run makes, and none that no run makes (the
// module imports more than it calls: those must answer "not supported").
// Each run's exit status and messages say it went the way it should.
// Usage: node wasi_calls.mjs WASI.JS PROGRAM.wasm
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const [layer, program] = process.argv.slice(2);
const { runWasiCommand } = createRequire(import.meta.url)(path.resolve(layer));
// WASI's numbers, as its interface defines them (not the layer's table):
// the answers this test's host gives, and "not supported" (ENOSYS).
const WASI = { success: 0, noent: 44, nospc: 51, nosys: 52 };
const compiled = new WebAssembly.Module(fs.readFileSync(program));
const encoder = new TextEncoder();
const decoder = new TextDecoder();
let failed = false;
const fail = (message) => {
    console.log(`FAIL: ${message}`);
    failed = true;
};

// The imports the layer gives the module, each call counted as made, and
// whether it was answered "not supported" (proc_exit answers by ending
// the run), as the module is instantiated.
const made = new Map();
let given = null;
const Instance = WebAssembly.Instance;
WebAssembly.Instance = function counted(module, imports) {
    given = imports;
    const counting = Object.fromEntries(Object.entries(imports).map(([from, calls]) => [from, Object.fromEntries(
        Object.entries(calls).map(([name, call]) => [name, (...args) => {
            if (!made.has(name)) made.set(name, new Set());
            const answer = call(...args);
            made.get(name).add(answer === WASI.nosys ? 'not supported' : 'answered');
            return answer;
        }]))]));
    return new Instance(module, counting);
};

// name: the list's name (the second word); text: its bytes, or null for
// a name that opens nothing; write: what writing to a stream gives.
function run(name, text, write = () => WASI.success) {
    const output = { 1: [], 2: [] };
    const status = runWasiCommand(compiled, {
        words: [encoder.encode('choicegen'), encoder.encode(name)].slice(0, name === null ? 1 : 2),
        environment: [encoder.encode('TZ=UTC+00:00')],
        now: () => 0n,
        write: (fd, bytes) => {
            output[fd].push(decoder.decode(bytes));
            return write(fd);
        },
        open: () => (text === null ? WASI.noent : {
            folder: false,
            read(into) {
                const piece = text.subarray(0, into.length);
                into.set(piece);
                text = text.subarray(piece.length);
                return piece.length;
            },
        }),
    });
    return { status, out: output[1].join(''), err: output[2].join('') };
}

// What each run gives: its status, its messages, the start of its script.
const header = '%% Generated Thu Jan 01 00:00:00 1970\n%% with command line: choicegen list.txt\n';
const cases = [
    ['a list', run('list.txt', encoder.encode('v\n1 a\n2 b\n')), { status: 0, err: '', out: `${header}v = \\rr3\n` }],
    ['a list past the table', run('long.txt', encoder.encode('v\n' + '1 a\n'.repeat(103))),
        { status: 103, err: "Weight list `long.txt' cut at 102 entries.\n" }],
    ['a name that opens nothing', run('nothing.txt', null),
        { status: 102, err: "Can't open file `nothing.txt'.\n", out: '' }],
    ['no name', run(null, null), { status: 1022, err: 'Usage: choicegen file\n', out: '' }],
    ["a script that can't be written",
        run('list.txt', encoder.encode('v\n1 a\n'), (fd) => (fd === 1 ? WASI.nospc : WASI.success)),
        { status: 105, err: "Can't write the choice script: No space left on device.\n" }],
];
for (const [what, got, expected] of cases) {
    const right = (key) => (key === 'out' ? got.out.startsWith(expected.out) : got[key] === expected[key]);
    if (!Object.keys(expected).every(right)) fail(`${what}: ${JSON.stringify(got).slice(0, 400)}`);
}

// Every call a run made was answered; every import no run called answers
// "not supported" (called here once, with zeros, after the runs).
for (const [name, answers] of made) {
    if (answers.has('not supported')) fail(`${name}: made by a run, answered "not supported"`);
}
for (const [from, calls] of Object.entries(given)) {
    for (const [name, call] of Object.entries(calls)) {
        if (made.has(name)) continue;
        let answer;
        try {
            answer = call(0, 0, 0, 0, 0, 0n, 0n, 0, 0);
        } catch (error) {
            answer = `an exception (${error})`;
        }
        if (answer !== WASI.nosys) fail(`${from}.${name}: made by no run, answered ${answer}`);
    }
}
console.log(`calls made: ${[...made.keys()].sort().join(' ')}`);
process.exitCode = failed ? 1 : 0;
