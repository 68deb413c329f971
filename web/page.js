// The page: runs choicegen's module on the list, as the command line
// "choicegen NAME" would with the list in the file NAME, and shows what
// it writes, again as the list or its name changes.  Needs wasi.js,
// bytes.js, module.js and explain.js.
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
// The list's name when the name field can't show it as it is (a picked
// file's name with a line end, which a field drops, or a control in it):
// the field shows it with codes.  null: the field's text is the name.
let heldName = null;
const listName = () => (heldName === null ? element('name').value : heldName);
// The script of the last run, as bytes, the name it was made for, and the
// address it is saved from.
let script = new Uint8Array(0);
let scriptName = '';
let scriptAddress = null;

// The module knows no zone rules: it is handed the offset from UTC of the
// moment, daylight saving time included.
const zoneNow = () => fixedZone(Math.round(-60 * new Date().getTimezoneOffset()));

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
    noteListControls(list);
    const size = held ? held.size : list.length;
    const output = { 1: [], 2: [] };
    let explanation = null;
    const status = runWasiCommand(compiled, {
        words: [encoder.encode('choicegen'), encoder.encode(listName())],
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
    scriptName = listName();
    const explained = explanationOf(explanation, { bytes: list, size });
    // A script plainly not what the list means is done, with a warning.
    const { warnings } = explained;
    const warned = warnings.length === 0 ? ''
        : `${warnings.length === 1 ? 'a warning' : `${warnings.length} warnings`}: ${warnings.join('; ')} (see the notes under the script)`;
    let outcome = `Exit status ${status}.`;
    if (status === 0) outcome = warned ? `Exit status 0: done, with ${warned}.` : 'Exit status 0: done.';
    if (status === 103) {
        outcome = `Exit status 103: the script holds the first ${explanation.limits.entries} entries${warned ? `, and ${warned}` : ''}.`;
    }
    const kind = status === 0 ? (warned ? 'warned' : 'done') : status === 103 ? 'cut' : 'failed';
    showResult(joined(output[1]), joined(output[2]), outcome, kind, explained);
}

// explained: what explain.js makes of the module's report of the run.
function showResult(bytes, messages, outcome, kind = 'failed', explained = explanationOf(null)) {
    script = bytes;
    if (scriptAddress) URL.revokeObjectURL(scriptAddress);
    scriptAddress = null;
    showParts(element('script'), partsOf(bytes));
    // Only a script to read is a stop on the way through the page.
    if (bytes.length > 0) element('script').tabIndex = 0;
    else element('script').removeAttribute('tabindex');
    showParts(element('messages'), partsOf(messages));
    element('messages').hidden = messages.length === 0;
    // Said again only when it changes: a live region says each change.
    if (element('status').textContent !== outcome) say('status', outcome, kind);
    const trouble = bytes.length > 0 ? clipboardTrouble(bytes) : '';
    element('save').disabled = bytes.length === 0;
    element('copy').disabled = bytes.length === 0 || trouble !== '';
    say('action', trouble && !element('copy').hidden ? `The script holds ${trouble}, which the clipboard can't carry as text: ${
        ''}Save keeps its bytes.` : '');
    explain(element('explanation'), explained);
}

// The clipboard carries text: a script that is not UTF-8, or that holds a
// zero byte (where a program reading the clipboard may stop), is saved.
function clipboardTrouble(bytes) {
    try {
        new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch {
        return 'bytes that are not UTF-8';
    }
    return bytes.includes(0) ? 'a zero byte' : '';
}

const sizeText = (n) => (n === 1 ? '1 byte' : n < 1024 ? `${n} bytes` : n < 1 << 20 ? `${(n / 1024).toFixed(1)} KiB` : `${(n / 2 ** 20).toFixed(1)} MiB`);

// Holds a list that is not typed: its first bytes in the text area, read
// only, with its size, until the switch to typed text.  The typed text is
// kept (one held over another keeps the first's).
function hold(bytes, size, what, file = null) {
    const list = element('list');
    const typed = held ? held.typed
        : { text: list.value, start: list.selectionStart, end: list.selectionEnd, name: element('name').value, heldName };
    held = { bytes, size, what, file, typed };
    showFileControl();
    const shown = partsOf(bytes.subarray(0, SHOWN_BYTES), { list: true, cut: size > SHOWN_BYTES });
    putList(marked(shown), true);
    const codes = codesMeant(shown);
    element('held').textContent = `${what}, ${sizeText(size)}${
        size > SHOWN_BYTES ? `: its first ${sizeText(SHOWN_BYTES)} shown, more than the program reads` : ''
    }. It goes to the program as its own bytes.${codes.length > 0 ? ` Shown as codes in [ ]: ${codes.join('; ')}.` : ''}`;
    element('back').textContent = file ? 'Back to the typed text' : 'Undo the paste';
    element('held-row').hidden = false;
}

// The text area with a text the page puts there is a new one: the
// browser's undo history would replay, over this text, edits made to
// another (Ctrl+Z and Ctrl+Shift+Z put in text never typed), and a new
// text area has none.  Its listeners are the form's.
function putList(text, readOnly) {
    const old = element('list');
    const fresh = old.cloneNode(false);
    fresh.value = text;
    fresh.readOnly = readOnly;
    const focused = document.activeElement === old;
    old.replaceWith(fresh);
    // The caret at the end, as a text set in the text area puts it.
    fresh.setSelectionRange(text.length, text.length);
    if (focused) fresh.focus();
}

// The text area holds typed text from here on.
function becomeTyped(text) {
    held = null;
    opened++;
    showFileControl();
    putList(text, false);
    element('held-row').hidden = true;
    element('list').focus();
}

// Typed text from here on: the text of what was shown, as UTF-8, and
// what of it the program now reads otherwise.
function typeInstead() {
    if (held === null) return;
    const cut = held.size > SHOWN_BYTES;
    const shown = partsOf(held.bytes.subarray(0, SHOWN_BYTES), { list: true, cut });
    const count = (code) => shown.filter((part) => part.code && part.code.startsWith(code)).length;
    const [loneCRs, notUTF8] = [count('U+000D'), count('0x')];
    becomeTyped(shown.map((part) => part.text).join(''));
    generate();
    const changes = [
        cut ? `it holds the first ${sizeText(SHOWN_BYTES)}, more than the program reads` : '',
        // A text area holds no lone CR.
        loneCRs ? `${counted(loneCRs, 'carriage return that ended no line ends one', 'carriage returns that ended no line end lines')} now` : '',
        notUTF8 ? `${counted(notUTF8, 'byte that was not UTF-8 is', 'bytes that were not UTF-8 are')} U+FFFD each` : '',
    ].filter((change) => change !== '');
    say('action', `The text area holds typed text now${changes.length > 0 ? `: ${changes.join('; ')}` : ''}. ${
        ''}The program reads the rest as it read it before.`);
}

// The typed text the held list stands for, as it was, and its script.
function backToTyped() {
    const { text, start, end, name, heldName: itsName } = held.typed;
    becomeTyped(text);
    element('list').setSelectionRange(start, end);
    element('name').value = name;
    heldName = itsName;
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
        setName(file.name);
        generate();
        if (note) say('action', note);
    }, () => {
        if (opening !== opened) return;
        // The list stays what it was; no script stands for the file.
        showFileControl();
        showResult(new Uint8Array(0), new Uint8Array(0), `Could not read ${file.name}: a folder, or a file that is gone or can't be read.`);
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
// Why typing or pasting over a held list does nothing.
const readOnlyNote = (done, to) => `Nothing ${done}: the text area shows ${held.what[0].toLowerCase()}${held.what.slice(1)}, ${
    ''}read only. To ${to}, first choose “Type a list instead”.`;
// The text area's events, on the form: the text area is made anew.
const onList = (type, listener) => element('form').addEventListener(type, (event) => {
    if (event.target.id === 'list') listener(event);
});
onList('keydown', (event) => {
    if (held === null) return;
    if (event.key.toLowerCase() === 'z' && (event.ctrlKey || event.metaKey) && !event.shiftKey) {
        event.preventDefault();
        backToTyped();
    } else if ([...event.key].length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
        say('action', readOnlyNote('typed', 'type'));
    }
});
// A name the field can't show as it is goes there with codes.
function setName(name) {
    const shown = marked(partsOf(encoder.encode(name), { name: true }));
    heldName = shown === name ? null : name;
    element('name').value = shown;
    noteNameControls();
}
// The note under the name field says what in the name the field doesn't
// show as it is.
function noteNameControls() {
    const codes = codesMeant(partsOf(encoder.encode(listName()), { name: true }));
    element('name-controls').textContent = codes.length === 0 ? ''
        : heldName !== null ? `The name holds what the field can't show, there as codes in [ ] (${codes.join('; ')}): ${
            ''}the command line has the name as it is until the field is changed.`
            : `It holds what the field doesn't show (${codes.join('; ')}): the script shows it as codes.`;
}
// The note under the text area says what typed text holds that the text
// area doesn't show (a held list's note says it of the held bytes).
function noteListControls(list) {
    const codes = held ? [] : codesMeant(partsOf(list, { list: true }));
    element('list-controls').textContent = codes.length === 0 ? ''
        : `It holds what the text area doesn't show (${codes.join('; ')}): the script and the explanation show it as codes.`;
}
// The script is made again as the list or the name changes (a run takes
// a few milliseconds): what is shown, saved and copied is always the
// script of what is on the screen.  What was said of the last script
// (saved, copied) goes; what is said of this one (no Copy) comes.
function changed() {
    say('action', '');
    generate();
}
onList('input', changed);
element('name').addEventListener('input', () => {
    heldName = null;
    noteNameControls();
    changed();
});
// A long paste would make the text area crawl (and the browser's own
// insertion of it takes minutes): the text with the paste where the caret
// was is held as its bytes, with the line ends a text area gives (LF).
onList('paste', (event) => {
    if (held !== null) {
        say('action', readOnlyNote('pasted', 'paste'));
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
    changed();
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

// The saved file's name: the list's, its extension for .script.txt, of
// characters no browser or system changes in a file name (any other is
// _; no dot or space at either end; not a Windows device's name), cut to
// what the browser keeps (whole characters).
const UNSAFE_IN_NAMES = /[^\p{L}\p{M}\p{N} !#$%&'()+,\-.=@[\]_{}]/gu;
function savedName(listName) {
    const asGiven = listName.split('/').pop().replace(/\.[^.]*$/, '');
    let stem = asGiven.replace(UNSAFE_IN_NAMES, '_').replace(/^[ .]+|[ .]+$/g, '') || 'list';
    if (/^(con|prn|aux|nul|com\d|lpt\d)(\.|$)/i.test(stem)) stem = `_${stem}`;
    const changed = asGiven.search(UNSAFE_IN_NAMES) >= 0;
    const suffix = '.script.txt';
    let cut = false;
    while (encoder.encode(stem + suffix).length > SAVED_NAME_BYTES) {
        stem = [...stem].slice(0, -1).join('');
        cut = true;
    }
    return { name: stem + suffix, changed, cut };
}
element('save').addEventListener('click', () => {
    const { name, changed, cut } = savedName(scriptName);
    // The address stays valid until the next run: the browser fetches it
    // after the click.
    scriptAddress = scriptAddress || URL.createObjectURL(new Blob([script], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = scriptAddress;
    link.download = name;
    link.click();
    const notes = [changed ? "characters a file name can't hold as they are are _ in it" : '',
        cut ? `the name cut to ${SAVED_NAME_BYTES} bytes, as long as the browser keeps` : ''].filter((note) => note !== '');
    say('action', `Saved as ${name}${notes.length > 0 ? `: ${notes.join('; ')}` : ''}.`);
});
// The clipboard is there only in a secure context (https, localhost, a
// file): elsewhere the button is not offered.
if (!window.isSecureContext || !navigator.clipboard) element('copy').hidden = true;
element('copy').addEventListener('click', () => {
    navigator.clipboard.writeText(new TextDecoder('utf-8', { ignoreBOM: true }).decode(script)).then(
        () => say('action', 'Copied the script.'),
        () => say('action', 'Could not copy: select the script and copy it.'));
});
element('generate').disabled = false;
