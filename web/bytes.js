// How the page shows bytes: the same way in the text area, the name
// field, the script, the messages and the explanation.  Text is shown as
// it is, and as its code in [ ] whatever text would hide or draw as
// something else, or draw with a glyph a system may lack: controls but
// the tab and the line feed (a lone CR would look like a line end, a zero
// byte like nothing), C1 controls among them; format characters (a
// zero-width space, a byte-order mark, bidirectional controls, which turn
// a line around: a name that reads "exe.txt" for "txt.exe"); line and
// paragraph separators; private and unassigned code points.  A byte that
// is not UTF-8 is shown as its value, 0x and two digits.
'use strict';

const SHOWN_AS_CODES = /[^\P{Cc}\t\n]|[\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cn}]/gu;
// In a name, which is one line, a line feed too.
const SHOWN_AS_CODES_IN_A_NAME = /[^\P{Cc}\t]|[\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cn}]/gu;
const codeOf = (character) => `U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;
// A code as every part of the page shows it.
const codeShown = (code) => `[${code}]`;
const BIDI_CONTROLS = ['U+061C', 'U+200E', 'U+200F', 'U+202A', 'U+202B', 'U+202C', 'U+202D', 'U+202E',
    'U+2066', 'U+2067', 'U+2068', 'U+2069'];
const CODE_MEANINGS = {
    'U+000A': 'a line end',
    'U+000D': 'a carriage return that ends no line',
    'U+001A': 'the end-of-file mark: the program reads nothing from it on',
    'U+FEFF': 'a byte-order mark, which the program reads as characters',
};

// The length of the UTF-8 character that starts at bytes[at]; 0 where none
// does, -1 where the bytes end inside one.  The second byte's range rules
// out overlong forms, surrogates and code points past U+10FFFF.
function characterLength(bytes, at) {
    const first = bytes[at];
    if (first < 0x80) return 1;
    const [length, low, high] = first < 0xc2 ? [0] : first < 0xe0 ? [2, 0x80, 0xbf] : first === 0xe0 ? [3, 0xa0, 0xbf]
        : first === 0xed ? [3, 0x80, 0x9f] : first < 0xf0 ? [3, 0x80, 0xbf] : first === 0xf0 ? [4, 0x90, 0xbf]
            : first < 0xf4 ? [4, 0x80, 0xbf] : first === 0xf4 ? [4, 0x80, 0x8f] : [0];
    for (let i = 1; i < length; i++) {
        if (at + i === bytes.length) return -1;
        if (bytes[at + i] < (i === 1 ? low : 0x80) || bytes[at + i] > (i === 1 ? high : 0xbf)) return 0;
    }
    return length;
}

// Bytes as parts to show: { text } of text, and { text, code } of what is
// shown as a code (a byte not UTF-8 has the text U+FFFD).  In a list a CR
// LF is one line end, as the program reads it; in a name every control is
// a code.  cut: the bytes stop inside the data, and a character they cut
// is left out.
function partsOf(bytes, { list = false, name = false, cut = false } = {}) {
    const parts = [];
    const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
    const addText = (from, to) => {
        let text = decoder.decode(bytes.subarray(from, to));
        if (list) text = text.replace(/\r\n/g, '\n');
        let at = 0;
        for (const hidden of text.matchAll(name ? SHOWN_AS_CODES_IN_A_NAME : SHOWN_AS_CODES)) {
            parts.push({ text: text.slice(at, hidden.index) }, { text: hidden[0], code: codeOf(hidden[0]) });
            at = hidden.index + hidden[0].length;
        }
        parts.push({ text: text.slice(at) });
    };
    let start = 0;
    for (let at = 0; at < bytes.length;) {
        const length = characterLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        addText(start, at);
        if (length < 0 && cut) return parts;
        parts.push({ text: '\uFFFD', code: `0x${bytes[at].toString(16).toUpperCase().padStart(2, '0')}` });
        start = ++at;
    }
    addText(start, bytes.length);
    return parts;
}
// The parts into an element, each code marked (page.css draws it).
function appendParts(into, parts) {
    for (const { text, code } of parts) {
        if (!code) {
            into.append(text);
            continue;
        }
        const mark = document.createElement('span');
        mark.className = 'control';
        mark.textContent = codeShown(code);
        into.append(mark);
    }
}
function showParts(into, parts) {
    into.replaceChildren();
    appendParts(into, parts);
}
// Where a mark can't be drawn (a field, the text area): the same text.
const marked = (parts) => parts.map(({ text, code }) => (code ? codeShown(code) : text)).join('');
// What the codes among parts stand for, one phrase each.
function codesMeant(parts) {
    const codes = [...new Set(parts.filter((part) => part.code).map((part) => (part.code.startsWith('0x') ? '0x' : part.code)))];
    const meaning = (code) => CODE_MEANINGS[code] || (BIDI_CONTROLS.includes(code) ? 'a control that turns text around' : '');
    return codes.map((code) => (code === '0x' ? '0x and two digits: a byte that is not UTF-8'
        : meaning(code) ? `${code}: ${meaning(code)}` : code));
}
