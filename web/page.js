// The page: runs choicegen's module on the list, as the command line
// "choicegen NAME" would with the list in the file NAME, and shows what
// it writes.  Needs wasi.js and module.js.
'use strict';

const element = (id) => document.getElementById(id);
const compiled = new WebAssembly.Module(Uint8Array.from(choicegenModuleHex.match(/../g), (pair) => parseInt(pair, 16)));
const encoder = new TextEncoder();
// The list's bytes as the file held them, until it is edited.
let fileBytes = null;
let script = null;

// The module knows no zone rules: it is handed the offset from UTC of the
// moment, daylight saving time included.
const zoneNow = () => fixedZone(Math.round(-60 * new Date().getTimezoneOffset()));

// The page's one file: any name but a folder's opens the list.
function openList(path) {
    const name = new TextDecoder('latin1').decode(path);
    if (name === '.' || name.endsWith('/')) return WASI_ERRNO.noent;
    let at = 0;
    return {
        folder: false,
        size: openList.bytes.length,
        read(into) {
            const piece = openList.bytes.subarray(at, at + into.length);
            into.set(piece);
            at += piece.length;
            return piece.length;
        },
    };
}

function generate() {
    const list = fileBytes || encoder.encode(element('list').value);
    const words = [encoder.encode('choicegen'), encoder.encode(element('name').value)];
    const output = { 1: [], 2: [] };
    openList.bytes = list;
    const status = runWasiCommand(compiled, {
        words,
        environment: [encoder.encode(`TZ=${zoneNow()}`)],
        now: () => BigInt(Date.now()) * 1000000n,
        write: (fd, bytes) => (output[fd].push(bytes), WASI_ERRNO.success),
        open: openList,
    });
    const joined = (pieces) => new Uint8Array(pieces.flatMap((piece) => [...piece]));
    const run = { status, stdout: joined(output[1]), stderr: joined(output[2]) };
    const text = (bytes) => new TextDecoder().decode(bytes);
    script = run.stdout;
    element('script').textContent = text(run.stdout);
    element('messages').textContent = text(run.stderr);
    element('messages').hidden = run.stderr.length === 0;
    element('status').textContent = run.status === 0 ? 'Exit status 0: done.' : `Exit status ${run.status}.`;
    element('status').className = run.status === 0 ? 'done' : 'failed';
    element('save').disabled = element('copy').disabled = run.stdout.length === 0;
}

function openFile(file) {
    file.arrayBuffer().then((buffer) => {
        fileBytes = new Uint8Array(buffer);
        element('list').value = new TextDecoder().decode(fileBytes);
        element('name').value = file.name;
        generate();
    });
}

element('form').addEventListener('submit', (event) => {
    event.preventDefault();
    generate();
});
element('list').addEventListener('input', () => {
    fileBytes = null;
});
element('form').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        generate();
    }
});
element('file').addEventListener('change', () => {
    if (element('file').files.length > 0) openFile(element('file').files[0]);
});
document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer.files.length > 0) openFile(event.dataTransfer.files[0]);
});

element('save').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([script], { type: 'text/plain' }));
    const stem = (element('name').value.split('/').pop() || 'list').replace(/\.[^.]*$/, '');
    link.download = `${stem}.script.txt`;
    link.click();
    URL.revokeObjectURL(link.href);
});
element('copy').addEventListener('click', () => {
    navigator.clipboard.writeText(element('script').textContent).then(
        () => (element('status').textContent = 'Copied the script.'),
        () => (element('status').textContent = 'Could not copy: select the script and copy it.'));
});
