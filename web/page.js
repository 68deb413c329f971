// The page: runs choicegen's module on the list, as the command line
// "choicegen NAME" would with the list in the file NAME, and shows what
// it writes.  Needs wasi.js, module.js and explain.js.
'use strict';

const element = (id) => document.getElementById(id);
const compiled = new WebAssembly.Module(Uint8Array.from(choicegenModuleHex.match(/../g), (pair) => parseInt(pair, 16)));
const encoder = new TextEncoder();

// The program reads at most 104 pieces of a list (the name, 102 entries
// and one to know it was cut), each up to 101 characters and a CR LF,
// and what its reads take ahead of them: about 13 KB.  Of a file the
// page holds the first MiB, far more than any run reads, and shows what
// of it the program can read.
const HELD_BYTES = 1 << 20;
const SHOWN_BYTES = 16 << 10;
// Chromium gives up a download whose name is longer than about 240 bytes.
const SAVED_NAME_BYTES = 200;

// The list when it is not the text area's text: an opened file or a long
// paste, as { bytes, size, what, file, typed } (size the whole file's;
// file the File open, if any; typed the typed text it stands for, kept
// for one step back).  null: typed.
let held = null;
// Counts the lists taken: a file's read that ends after a later list was
// taken (a file opened after it, a paste, typed text) is dropped.
let opened = 0;
// The script of the last run, as bytes, and the address it is saved from.
let script = new Uint8Array(0);
let scriptAddress = null;

// The module knows no zone rules: it is handed the offset from UTC of the
// moment, daylight saving time included.
const zoneNow = () => fixedZone(Math.round(-60 * new Date().getTimezoneOffset()));

// Bidirectional controls would turn a line around on screen (a name that
// reads "exe.txt" for "txt.exe"): they are shown as their code.
const BIDI_CONTROLS = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;
const codeOf = (control) => `U+${control.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;
function showText(into, text) {
    into.replaceChildren();
    let at = 0;
    for (const control of text.matchAll(BIDI_CONTROLS)) {
        into.append(text.slice(at, control.index));
        const mark = document.createElement('span');
        mark.className = 'control';
        mark.textContent = codeOf(control[0]);
        into.append(mark);
        at = control.index + 1;
    }
    into.append(text.slice(at));
}
const visible = (text) => text.replace(BIDI_CONTROLS, (control) => `[${codeOf(control)}]`);

// The page's one file, the list: every name opens it but a folder's
// ("", ".", "..", "a/", "a/.", "a/..").
function openList(path, list, size) {
    const name = new TextDecoder('latin1').decode(path);
    if (/(^|\/)\.{0,2}$/.test(name)) return WASI_ERRNO.noent;
    let at = 0;
    return {
        folder: false,
        size,
        read(into) {
            const piece = list.subarray(at, at + into.length);
            into.set(piece);
            at += piece.length;
            return piece.length;
        },
    };
}

function say(id, text, kind = '') {
    element(id).textContent = text;
    element(id).className = kind;
}

function generate() {
    const list = held ? held.bytes : encoder.encode(element('list').value);
    const size = held ? held.size : list.length;
    const output = { 1: [], 2: [] };
    let explanation = null;
    const status = runWasiCommand(compiled, {
        words: [encoder.encode('choicegen'), encoder.encode(element('name').value)],
        environment: [encoder.encode(`TZ=${zoneNow()}`)],
        now: () => BigInt(Date.now()) * 1000000n,
        write: (fd, bytes) => (output[fd].push(bytes), WASI_ERRNO.success),
        open: (path) => openList(path, list, size),
        ended: (exports) => (explanation = readExplanation(exports)),
    });
    const joined = (pieces) => {
        const bytes = new Uint8Array(pieces.reduce((total, piece) => total + piece.length, 0));
        pieces.reduce((at, piece) => (bytes.set(piece, at), at + piece.length), 0);
        return bytes;
    };
    const messages = new TextDecoder().decode(joined(output[2]));
    const outcome = status === 0 ? 'Exit status 0: done.'
        : status === 103 ? 'Exit status 103: the script holds the first 102 entries.' : `Exit status ${status}.`;
    showResult(joined(output[1]), messages, outcome, status === 0 ? 'done' : status === 103 ? 'cut' : 'failed', explanation);
}

// explanation: the module's report of the run, as explain.js reads it.
function showResult(bytes, messages, outcome, kind = 'failed', explanation = null) {
    script = bytes;
    if (scriptAddress) URL.revokeObjectURL(scriptAddress);
    scriptAddress = null;
    showText(element('script'), new TextDecoder().decode(bytes));
    // Only a script to read is a stop on the way through the page.
    if (bytes.length > 0) element('script').tabIndex = 0;
    else element('script').removeAttribute('tabindex');
    showText(element('messages'), messages);
    element('messages').hidden = messages === '';
    say('status', outcome, kind);
    say('action', '');
    element('save').disabled = element('copy').disabled = bytes.length === 0;
    explain(element('explanation'), explanation);
}

const sizeText = (n) => (n === 1 ? '1 byte' : n < 1024 ? `${n} bytes` : n < 1 << 20 ? `${(n / 1024).toFixed(1)} KiB` : `${(n / 2 ** 20).toFixed(1)} MiB`);

// Holds a list that is not typed: its first bytes in the text area, read
// only, with its size, until the switch to typed text.  The typed text is
// kept (one held over another keeps the first's).
function hold(bytes, size, what, file = null) {
    const list = element('list');
    const typed = held ? held.typed
        : { text: list.value, start: list.selectionStart, end: list.selectionEnd, name: element('name').value };
    held = { bytes, size, what, file, typed };
    showFileControl();
    const shown = new TextDecoder().decode(bytes.subarray(0, SHOWN_BYTES), { stream: size > SHOWN_BYTES });
    element('list').value = visible(shown);
    element('list').readOnly = true;
    element('held').textContent = size > SHOWN_BYTES
        ? `${what}, ${sizeText(size)}: its first ${sizeText(SHOWN_BYTES)} shown, more than the program reads. It goes to the program as its own bytes.`
        : `${what}, ${sizeText(size)}. It goes to the program as its own bytes.`;
    element('back').textContent = file ? 'Back to the typed text' : 'Undo the paste';
    element('held-row').hidden = false;
}

// The text area holds typed text from here on.
function becomeTyped(text) {
    held = null;
    opened++;
    showFileControl();
    element('list').readOnly = false;
    element('list').value = text;
    element('held-row').hidden = true;
    element('list').focus();
}

// Typed text from here on: the text of what was shown, as UTF-8.
function typeInstead() {
    if (held === null) return;
    const shown = held.bytes.subarray(0, SHOWN_BYTES);
    const cut = held.size > shown.length;
    let utf8 = true;
    try {
        new TextDecoder('utf-8', { fatal: true }).decode(shown, { stream: cut });
    } catch {
        utf8 = false;
    }
    becomeTyped(new TextDecoder().decode(shown, { stream: cut }));
    say('action', `The text area holds typed text now${cut ? `, the first ${sizeText(SHOWN_BYTES)}` : ''}${
        utf8 ? '' : '; bytes that were not UTF-8 are \uFFFD in it'}.`);
}

// The typed text the held list stands for, as it was, and its script.
function backToTyped() {
    const { text, start, end, name } = held.typed;
    becomeTyped(text);
    element('list').setSelectionRange(start, end);
    element('name').value = name;
    noteNameControls();
    generate();
    say('action', 'The text area holds the typed text as it was.');
}

// The file control names the file open, and none when none is.
function showFileControl() {
    const files = new DataTransfer();
    if (held && held.file) files.items.add(held.file);
    element('file').files = files.files;
}

function openFile(file, note = '') {
    const opening = ++opened;
    file.slice(0, HELD_BYTES).arrayBuffer().then((buffer) => {
        if (opening !== opened) return;
        hold(new Uint8Array(buffer), file.size, `The file ${file.name}`, file);
        element('name').value = file.name;
        noteNameControls();
        generate();
        if (note) say('action', note);
    }, () => {
        if (opening !== opened) return;
        // The list stays what it was; no script stands for the file.
        showFileControl();
        showResult(new Uint8Array(0), '', `Could not read ${file.name}: a folder, or a file that is gone or can't be read.`);
    });
}

element('form').addEventListener('submit', (event) => {
    event.preventDefault();
    generate();
});
document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        generate();
    }
});
element('edit').addEventListener('click', typeInstead);
element('back').addEventListener('click', backToTyped);
element('list').addEventListener('keydown', (event) => {
    if (held !== null && event.key.toLowerCase() === 'z' && (event.ctrlKey || event.metaKey) && !event.shiftKey) {
        event.preventDefault();
        backToTyped();
    }
});
// The name field can't mark a control in it: the note under it names them.
function noteNameControls() {
    const controls = [...new Set(element('name').value.match(BIDI_CONTROLS))].map(codeOf);
    element('name-controls').textContent = controls.length === 0 ? ''
        : `It holds ${controls.join(', ')}, which turn text around: the script shows ${controls.length > 1 ? 'them' : 'it'} as such.`;
}
element('name').addEventListener('input', noteNameControls);
// A long paste would make the text area crawl (and the browser's own
// insertion of it takes minutes): the text with the paste where the caret
// was is held as its bytes, with the line ends a text area gives (LF).
element('list').addEventListener('paste', (event) => {
    if (held !== null) {
        say('action', `Nothing pasted: the text area shows ${held.what[0].toLowerCase()}${held.what.slice(1)}, read only. ${
            ''}To paste, first choose “Type a list instead”.`);
        return;
    }
    const text = event.clipboardData.getData('text/plain');
    if (text.length <= SHOWN_BYTES) return;
    event.preventDefault();
    opened++;
    const list = element('list');
    const whole = list.value.slice(0, list.selectionStart) + text + list.value.slice(list.selectionEnd);
    const bytes = encoder.encode(whole.replace(/\r\n?/g, '\n'));
    hold(bytes, bytes.length, 'Pasted text, put where the caret was');
});
element('file').addEventListener('change', () => {
    if (element('file').files.length > 0) openFile(element('file').files[0]);
});
// The same file may be picked again once it has changed; a pick given up
// leaves the file that is open.
element('file').addEventListener('click', () => {
    element('file').value = '';
});
element('file').addEventListener('cancel', showFileControl);
// Files dropped anywhere on the page; text dropped on the text area goes
// in as the browser puts it.
const carriesFiles = (event) => event.dataTransfer && event.dataTransfer.types.includes('Files');
document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (event) => {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    const files = event.dataTransfer.files;
    if (files.length === 0) return;
    openFile(files[0], files.length > 1 ? `${files.length} files dropped: the first, ${files[0].name}, is open.` : '');
});

// The saved file's name: the list's, its extension for .script.txt, cut
// to what the browser keeps (whole characters).
function savedName() {
    let stem = (element('name').value.split('/').pop() || 'list').replace(/\.[^.]*$/, '') || 'list';
    const suffix = '.script.txt';
    let cut = false;
    while (encoder.encode(stem + suffix).length > SAVED_NAME_BYTES) {
        stem = [...stem].slice(0, -1).join('');
        cut = true;
    }
    return { name: stem + suffix, cut };
}
element('save').addEventListener('click', () => {
    const { name, cut } = savedName();
    // The address stays valid until the next run: the browser fetches it
    // after the click.
    scriptAddress = scriptAddress || URL.createObjectURL(new Blob([script], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = scriptAddress;
    link.download = name;
    link.click();
    say('action', cut ? `Saved as ${visible(name)}: the name cut to ${SAVED_NAME_BYTES} bytes, as long as the browser keeps.`
        : `Saved as ${visible(name)}.`);
});
// The clipboard is there only in a secure context (https, localhost, a
// file): elsewhere the button is not offered.
if (!window.isSecureContext || !navigator.clipboard) element('copy').hidden = true;
element('copy').addEventListener('click', () => {
    navigator.clipboard.writeText(new TextDecoder().decode(script)).then(
        () => say('action', 'Copied the script.'),
        () => say('action', 'Could not copy: select the script and copy it.'));
});
element('generate').disabled = false;
