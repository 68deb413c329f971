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

// POSIX's fixed form of the local zone's offset from UTC now: the module
// knows no zone rules, so it is handed the offset of the moment ("UTC-09:00"
// is nine hours east of UTC), daylight saving time included.
function zoneNow() {
    const west = new Date().getTimezoneOffset();
    const two = (n) => String(n).padStart(2, '0');
    return `UTC${west < 0 ? '-' : '+'}${two(Math.floor(Math.abs(west) / 60))}:${two(Math.abs(west) % 60)}`;
}

function generate() {
    const list = fileBytes || encoder.encode(element('list').value);
    const words = [encoder.encode('choicegen'), encoder.encode(element('name').value)];
    const run = runWasiCommand(compiled, words, list, zoneNow());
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
