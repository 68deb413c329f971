// The page's explanation of a list: each entry's share of the pick as a
// bar and a percentage, and a note wherever the program's rules change
// what the list says.  All of it comes from the module's report of its
// run (explanation.cc), never from reading the list here, so it can't
// disagree with the script.  Needs bytes.js.
'use strict';

// The report's layout, as explanation.cc asserts it.
const REPORT = { count: 0, facts: 4, stopLine: 8, total: 16, entries: 24, entrySize: 32 };
const ENTRY = { weight: 0, running: 8, text: 16, line: 20, length: 24, facts: 25, dropped: 26 };
const ENTRY_FACTS = { textCut: 1, loneCr: 2, characterDropped: 4 };
const LIST_FACTS = { byteOrderMark: 1, nameLoneCr: 2, goesOn: 4 };
const TEXT_LIMIT = 47;
const PIECE_LIMIT = 101;
const TABLE_SIZE = 102;

// What the module kept of the run that just ended, or null when it wrote
// no script body.
function readExplanation(exports) {
    const at = exports.choicegen_explanation() >>> 0;
    if (at === 0) return null;
    const view = new DataView(exports.memory.buffer);
    const entries = [];
    for (let j = 0; j < view.getUint32(at + REPORT.count, true); j++) {
        const entry = at + REPORT.entries + REPORT.entrySize * j;
        const text = view.getUint32(entry + ENTRY.text, true);
        entries.push({
            weight: view.getFloat64(entry + ENTRY.weight, true),
            running: view.getFloat64(entry + ENTRY.running, true),
            text: new Uint8Array(exports.memory.buffer.slice(text, text + view.getUint8(entry + ENTRY.length))),
            line: view.getUint32(entry + ENTRY.line, true),
            facts: view.getUint8(entry + ENTRY.facts),
            dropped: view.getUint8(entry + ENTRY.dropped),
        });
    }
    return {
        facts: view.getUint32(at + REPORT.facts, true),
        stopLine: view.getUint32(at + REPORT.stopLine, true),
        total: view.getFloat64(at + REPORT.total, true),
        entries,
    };
}

// Each entry's share of the range 0 to the total: the values its
// threshold line is the first to take, the thresholds being as the
// writer wrote them (the last one the running total plus 1).  With a
// negative weight the thresholds go down: a band vanishes, and the next
// one begins where the highest threshold before it is.  None when the
// range is empty or the sums are not numbers.
const thresholdsOf = (entries) => entries.map((entry, j) => (j === entries.length - 1 ? entry.running + 1 : entry.running));
function sharesOf(report) {
    const { total, entries } = report;
    if (!(total > 0 && Number.isFinite(total)) || entries.some((entry) => !Number.isFinite(entry.running))) return null;
    let highest = 0;
    return thresholdsOf(entries).map((threshold) => {
        const band = Math.max(0, Math.min(threshold, total) - highest);
        highest = Math.max(highest, threshold);
        return band / total;
    });
}

const percent = (share) => {
    if (share === 0) return '0%';
    if (share < 0.001) return '<0.1%';
    return `${(100 * share).toFixed(1).replace(/\.0$/, '')}%`;
};

// A byte as the page shows bytes (bytes.js), in quotes.
const quoted = (byte) => `"${marked(partsOf(Uint8Array.of(byte)))}"`;

// "entry 3", "entries 2 and 5", "entries 1 to 4"
function entriesText(numbers) {
    if (numbers.length === 1) return `entry ${numbers[0]}`;
    const run = numbers.every((n, i) => i === 0 || n === numbers[i - 1] + 1);
    if (run && numbers.length > 2) return `entries ${numbers[0]} to ${numbers[numbers.length - 1]}`;
    return `entries ${numbers.slice(0, -1).join(', ')} and ${numbers[numbers.length - 1]}`;
}
const capital = (text) => text[0].toUpperCase() + text.slice(1);
// A weight as the double it is; -0, the infinities and nan as the script
// writes them.
const weightText = (weight) => (Object.is(weight, -0) ? '-0' : Number.isNaN(weight) ? 'nan'
    : !Number.isFinite(weight) ? (weight > 0 ? 'inf' : '-inf') : String(weight));

// The notes, a rule after another: each { about, text }, about naming the
// rule.
function notesOf(report) {
    const notes = [];
    const { facts, entries, total } = report;
    const numbered = entries.map((entry, j) => ({ ...entry, number: j + 1 }));
    const having = (fact) => numbered.filter((entry) => entry.facts & fact);
    if (facts & LIST_FACTS.byteOrderMark) {
        notes.push({ about: 'mark', text: 'The list begins with a byte-order mark (the bytes EF BB BF). The program reads no mark: '
            + 'its bytes are the first of the choice variable\'s name, and the script writes the name with them.' });
    }
    // Lines read in pieces, and where each piece came from.
    const byLine = new Map();
    for (const entry of numbered) byLine.set(entry.line, [...(byLine.get(entry.line) || []), entry]);
    const loneCrLines = new Set(having(ENTRY_FACTS.loneCr).map((entry) => entry.line));
    if (facts & LIST_FACTS.nameLoneCr) loneCrLines.add(1);
    for (const line of [...loneCrLines].sort((a, b) => a - b)) {
        notes.push({ about: 'cr', text: `Line ${line} holds a carriage return (CR) with no line feed after it. The program reads it `
            + 'as an ordinary character, not as a line end, so what follows it is on the same line.' });
    }
    for (const [line, pieces] of byLine) {
        const numbers = pieces.map((entry) => entry.number);
        if (line === 1) {
            notes.push({ about: 'cut-line', text: `Line 1 is longer than ${PIECE_LIMIT} characters. The program takes the name from `
                + `its first ${PIECE_LIMIT} and reads the rest as ${entriesText(numbers)}, ${numbers.length > 1 ? 'each ' : ''}with a weight `
                + 'and a threshold of its own.' });
        } else if (pieces.length > 1) {
            notes.push({ about: 'cut-line', text: `Line ${line} is longer than ${PIECE_LIMIT} characters. The program reads it in `
                + `${pieces.length} pieces, ${entriesText(numbers)}, each with a weight and a threshold of its own; `
                + 'each piece but the last loses its last character.' });
        }
    }
    for (const entry of having(ENTRY_FACTS.textCut)) {
        notes.push({ about: 'cut-text', text: `Entry ${entry.number} (line ${entry.line}): its text is longer than `
            + `${TEXT_LIMIT} characters, and the script holds its first ${TEXT_LIMIT}.` });
    }
    // The last piece of a line that has no line end: the end of the list.
    for (const entry of having(ENTRY_FACTS.characterDropped)) {
        if (numbered[entry.number] && numbered[entry.number].line === entry.line) continue;
        notes.push({ about: 'dropped', text: `Line ${entry.line} has no line end. The program takes its last character, `
            + `${quoted(entry.dropped)}, off the text instead, as it takes a line end off.` });
    }
    const zero = numbered.filter((entry) => entry.weight === 0).map((entry) => entry.number);
    if (zero.length > 0) {
        notes.push({ about: 'zero', text: `${capital(entriesText(zero))} ${zero.length > 1 ? 'have' : 'has'} weight 0: `
            + `never picked.` });
    }
    const negative = numbered.filter((entry) => entry.weight < 0).map((entry) => entry.number);
    if (negative.length > 0) {
        notes.push({ about: 'negative', text: `${capital(entriesText(negative))} ${negative.length > 1 ? 'have' : 'has a'} negative `
            + `weight${negative.length > 1 ? 's' : ''}. The thresholds go down there: the band vanishes, and the bands after `
            + 'overlap the ones before, where the earlier entry is picked. The shares shown are what the script\'s tests give.' });
    }
    const thresholds = thresholdsOf(entries);
    const fractional = numbered.filter((entry, j) => Number.isFinite(thresholds[j]) && !Number.isInteger(thresholds[j]));
    if (fractional.length > 0) {
        const shown = fractional.slice(0, 3).map((entry) => String(thresholds[entry.number - 1]));
        notes.push({ about: 'rounded', text: `${capital(entriesText(fractional.map((entry) => entry.number)))} `
            + `${fractional.length > 1 ? 'have thresholds' : 'has a threshold'} that ${fractional.length > 1 ? 'are' : 'is'} no `
            + `whole number (${shown.join(', ')}${fractional.length > 3 ? ', \u2026' : ''}). The script writes its thresholds and `
            + 'its total as whole numbers: the values it tests are rounded, and its bands may differ from the shares shown.' });
    }
    // The first sum past the doubles is infinite; a later one may add an
    // infinity of the other sign and be no number at all.
    const infinite = numbered.find((entry) => !Number.isFinite(entry.running));
    if (infinite) {
        const { number, weight, running } = infinite;
        const why = Number.isFinite(weight) ? 'the sum passes the largest double'
            : `its weight is too large for a double, and read as ${weightText(weight)}`;
        const noNumber = numbered.find((entry) => Number.isNaN(entry.running));
        notes.push({ about: 'not-finite', text: `From entry ${number} on, the running total is infinite (${why}): `
            + `the script's thresholds say ${weightText(running)}${noNumber ? `, and from entry ${noNumber.number} on, where an `
            + 'infinity of the other sign is added, nan' : ''}. No share can be given.` });
    } else if (entries.length > 0 && !(total > 0)) {
        notes.push({ about: 'empty-range', text: `The weights add up to ${weightText(total)}: the range from 0 to the total is empty, `
            + 'and no share can be given.' });
    }
    if (facts & LIST_FACTS.goesOn) {
        notes.push({ about: 'goes-on', text: `The list goes on past entry ${TABLE_SIZE}, at line ${report.stopLine}. The program `
            + `holds ${TABLE_SIZE} entries: the rest of the list is not in the script.` });
    }
    return notes;
}

function make(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
}

// Fills into with the explanation of report; hides it for no report.
function explain(into, report) {
    into.replaceChildren();
    into.hidden = report === null;
    if (report === null) return;
    const heading = make('h2', '', 'What the list means');
    heading.id = 'explanation-heading';
    into.append(heading);
    const shares = sharesOf(report);
    if (report.entries.length === 0) {
        into.append(make('p', 'help', 'The list has no entries: the script has no threshold line.'));
    } else {
        into.append(make('p', 'help', shares
            ? `Each entry's share of the pick: how much of the range from 0 to the total, ${weightText(report.total)}, `
                + 'its threshold line is the first to take.'
            : 'The entries, as the script has them.'));
        const list = make('ol', 'shares');
        report.entries.forEach((entry, j) => {
            const row = make('li');
            row.append(make('span', 'number', `${j + 1}.`));
            row.append(make('span', 'share', shares ? percent(shares[j]) : '\u2014'));
            const bar = make('span', 'bar');
            bar.setAttribute('aria-hidden', 'true');
            const filled = make('span');
            filled.style.width = `${shares ? 100 * shares[j] : 0}%`;
            bar.append(filled);
            row.append(bar);
            const text = make('span', entry.text.length === 0 ? 'text empty' : 'text', entry.text.length === 0 ? '(no text)' : undefined);
            appendParts(text, partsOf(entry.text));
            row.append(text);
            row.append(make('span', 'weight', `weight ${weightText(entry.weight)}`));
            list.append(row);
        });
        into.append(list);
    }
    const notes = notesOf(report);
    if (notes.length > 0) {
        into.append(make('h3', '', 'Where the program\'s rules change the list'));
        const list = make('ul', 'notes');
        for (const note of notes) {
            const item = make('li', '', note.text);
            item.dataset.about = note.about;
            list.append(item);
        }
        into.append(list);
    }
}
