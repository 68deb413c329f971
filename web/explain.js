// The page's explanation of a list: each entry's share of the pick as a
// bar and a percentage, and a note wherever the program's rules change
// what the list says.  All of it comes from the module's report of its
// run (explanation.cc), read at the offsets the module gives, and the
// shares from the numbers the script writes, in the writer's own
// conversion: the panel can't disagree with the script.  Needs bytes.js.
'use strict';

// The module's table of the report's layout, its facts and the reader's
// limits, each by name: { value, size }.  The same in every instance of
// the module, so read once.  A name it doesn't give is a page built for
// another module: an error, not a guess.
let namedByModule = null;
function moduleNames(exports) {
    if (namedByModule === null) {
        const memory = exports.memory.buffer;
        const view = new DataView(memory);
        const bytes = new Uint8Array(memory);
        const named = new Map();
        // Rows of 12 bytes: the name's address, the value, the size.
        for (let at = exports.choicegen_explanation_layout() >>> 0; view.getUint32(at, true) !== 0; at += 12) {
            const name = view.getUint32(at, true);
            named.set(new TextDecoder().decode(bytes.subarray(name, bytes.indexOf(0, name))),
                { value: view.getUint32(at + 4, true), size: view.getUint32(at + 8, true) });
        }
        namedByModule = named;
    }
    return (name) => {
        if (!namedByModule.has(name)) throw new Error(`the module's report has no ${name}`);
        return namedByModule.get(name);
    };
}
// The names of one kind, "entryFact.textCut" giving textCut.
const namesOf = (named, kind) => [...namedByModule.keys()].filter((name) => name.startsWith(`${kind}.`))
    .map((name) => [name.slice(kind.length + 1), named(name).value]);

// A number as the script writes numbers: a whole one (and -0, the
// infinities, nan) by the writer's own conversion.  One with a fraction,
// which the script never writes, in the same plain digits: the shortest
// decimal that reads back as it.
function numberShown(value, whole) {
    if (!Number.isFinite(value) || Number.isInteger(value)) return whole(value);
    const [digits, power] = Math.abs(value).toExponential().split('e');
    const all = digits.replace('.', '');
    const exponent = Number(power);
    const plain = exponent >= 0 ? `${all.slice(0, exponent + 1)}.${all.slice(exponent + 1)}` : `0.${'0'.repeat(-exponent - 1)}${all}`;
    return `${value < 0 ? '-' : ''}${plain}`;
}

// What the module kept of the run that just ended, or null when it wrote
// no script body.
function readExplanation(exports) {
    const at = exports.choicegen_explanation() >>> 0;
    if (at === 0) return null;
    const named = moduleNames(exports);
    const memory = exports.memory.buffer;
    const view = new DataView(memory);
    const read = (base, name) => {
        const { value: offset, size } = named(name);
        return size === 8 ? view.getFloat64(base + offset, true) : size === 4 ? view.getUint32(base + offset, true)
            : size === 2 ? view.getUint16(base + offset, true) : view.getUint8(base + offset);
    };
    const bytes = (from, length) => new Uint8Array(memory.slice(from, from + length));
    const factsOf = (kind) => {
        const bits = namesOf(named, kind);
        return (facts) => Object.fromEntries(bits.map(([name, bit]) => [name, (facts & bit) !== 0]));
    };
    const [entryFacts, listFacts] = [factsOf('entryFact'), factsOf('listFact')];
    const entries = [];
    for (let j = 0; j < read(at, 'report.count'); j++) {
        const entry = at + named('report.entries').value + named('entry.size').value * j;
        entries.push({
            weight: read(entry, 'entry.weight'),
            threshold: read(entry, 'entry.threshold'),
            text: bytes(read(entry, 'entry.text'), read(entry, 'entry.length')),
            line: read(entry, 'entry.line'),
            is: entryFacts(read(entry, 'entry.facts')),
            dropped: read(entry, 'entry.dropped'),
            word: bytes(entry + named('entry.word').value, read(entry, 'entry.wordLength')),
            numberLength: read(entry, 'entry.numberLength'),
        });
    }
    const report = {
        name: bytes(read(at, 'report.name'), read(at, 'report.nameLength')),
        rest: bytes(at + named('report.rest').value, read(at, 'report.restLength')),
        is: listFacts(read(at, 'report.facts')),
        stopLine: read(at, 'report.stopLine'),
        endLine: read(at, 'report.endLine'),
        total: read(at, 'report.total'),
        limits: Object.fromEntries(namesOf(named, 'limit')),
        entries,
    };
    // The numbers as the script writes them: the module converts them
    // (its memory is read above, before these calls).
    const whole = (value) => {
        const text = exports.choicegen_whole_number(value) >>> 0;
        const all = new Uint8Array(exports.memory.buffer);
        return new TextDecoder().decode(all.subarray(text, all.indexOf(0, text)));
    };
    report.totalWritten = whole(report.total);
    report.totalShown = numberShown(report.total, whole);
    for (const entry of entries) {
        entry.thresholdWritten = whole(entry.threshold);
        entry.thresholdShown = numberShown(entry.threshold, whole);
        entry.weightShown = numberShown(entry.weight, whole);
    }
    return report;
}

// Each entry's band of the range from 0 to the total: the values its
// threshold line is the first to take, from the highest threshold before
// it (with a negative weight the thresholds go down: a band vanishes) up
// to its own or the total.  Of BigInts or of numbers.
function bandsOf(total, thresholds) {
    let highest = typeof total === 'bigint' ? 0n : 0;
    return thresholds.map((threshold) => {
        const from = highest;
        const to = threshold < total ? threshold : total;
        if (threshold > highest) highest = threshold;
        return { from, to: to > from ? to : from };
    });
}
const WRITTEN_WHOLE = /^-?[0-9]+$/;
// The shares the script's own written numbers give (its total and its
// thresholds, whole numbers), beside the bands the unrounded sums would
// give; none when the script writes a total of 0 or below, or a number
// that is not finite.
function sharesOf(report) {
    const written = [report.totalWritten, ...report.entries.map((entry) => entry.thresholdWritten)];
    if (!written.every((number) => WRITTEN_WHOLE.test(number))) return null;
    const [total, ...thresholds] = written.map(BigInt);
    if (total <= 0n) return null;
    const unrounded = bandsOf(report.total, report.entries.map((entry) => entry.threshold));
    // An unrounded band runs between 0, thresholds and the total, each
    // shown as the script writes numbers: one the rounding moves reads
    // otherwise.
    const unroundedShown = (value) => (value === 0 ? '0' : value === report.total ? report.totalShown
        : report.entries.find((entry) => entry.threshold === value).thresholdShown);
    const rangeText = ({ from, to }, shown) => (to === from ? 'nothing' : `${shown(from)} to ${shown(to)}`);
    return bandsOf(total, thresholds).map((band, j) => {
        const written = rangeText(band, String);
        const unroundedText = rangeText(unrounded[j], unroundedShown);
        return {
            share: Number(((band.to - band.from) * 1000000000n) / total) / 1e9,
            empty: band.to === band.from,
            written,
            unrounded: unroundedText,
            moved: written !== unroundedText,
        };
    });
}

const percent = ({ share, empty }) => {
    if (empty) return '0%';
    if (share < 0.001) return '<0.1%';
    return `${(100 * share).toFixed(1).replace(/\.0$/, '')}%`;
};

// "entry 3", "entries 2 and 5", "entries 1 to 4, 7 and 9": runs of three
// or more as a range; past the first few items, how many more.
function numbersText(numbers, one, many) {
    const SHOWN_ITEMS = 8;
    const runs = [];
    for (const n of numbers) {
        const last = runs[runs.length - 1];
        if (last && n === last[1] + 1) last[1] = n;
        else runs.push([n, n]);
    }
    const items = runs.flatMap(([first, last]) => (last - first >= 2 ? [{ text: `${first} to ${last}`, count: last - first + 1 }]
        : (last === first ? [first] : [first, last]).map((n) => ({ text: `${n}`, count: 1 }))));
    const shown = items.slice(0, SHOWN_ITEMS).map((item) => item.text);
    const more = items.slice(SHOWN_ITEMS).reduce((count, item) => count + item.count, 0);
    if (more > 0) shown.push(`${more} more`);
    const listed = shown.length === 1 ? shown[0] : `${shown.slice(0, -1).join(', ')} and ${shown[shown.length - 1]}`;
    return `${numbers.length === 1 ? one : many} ${listed}`;
}
const entriesText = (numbers) => numbersText(numbers, 'entry', 'entries');
const linesText = (numbers) => numbersText(numbers, 'line', 'lines');
const capital = (text) => text[0].toUpperCase() + text.slice(1);
// Items of a note, at most a few, then how many more.
function someOf(items, SHOWN = 6) {
    if (items.length <= SHOWN) return items;
    return [...items.slice(0, SHOWN), [`and ${items.length - SHOWN} more`]];
}
// A note's words: strings, and bytes (a Uint8Array) shown in quotes as
// the page shows bytes; items, separated by "; ".
const quoted = (bytes) => ['"', bytes, '"'];
const joined = (items) => items.flatMap((item, i) => (i === 0 ? item : ['; ', ...item]));

// The notes, those that change the whole script first: each { about,
// whole, words, warning }, about naming the rule, warning (where the script
// is plainly not what the list means) a phrase for the status.  list: the
// bytes the program was handed and the size of what they are the start
// of, for what a byte 26 keeps it from reading.
function notesOf(report, shares, list) {
    const whole = [];
    const entry = [];
    const { is, entries, limits } = report;
    const numbered = entries.map((item, j) => ({ ...item, number: j + 1 }));
    const having = (fact) => numbered.filter((item) => item.is[fact]);
    const numbersOf = (items) => items.map((item) => item.number);

    // The name line.
    const [first] = numbered;
    if (report.name.length === 0) {
        whole.push({ about: 'empty-name', warning: 'the choice variable\'s name is empty', words: [
            'Line 1, the name line, holds no word: the choice variable\'s name is empty, and no line of the script names one ',
            '(', ...quoted(new TextEncoder().encode(` = \\rr${report.totalWritten}`)),
            first ? [', ', ...quoted(new TextEncoder().encode(`if  < ${first.thresholdWritten} then \u2026`))] : [], ').'] });
    } else if (is.nameANumber) {
        whole.push({ about: 'name-entry', warning: 'line 1 looks like an entry but is read as the name', words: [
            'Line 1 begins with a number, as an entry does, but the first line names the choice variable: it is ',
            ...quoted(report.name), report.rest.length > 0 ? [', and the rest of the line, ', ...quoted(report.rest), ', is ignored'] : [],
            '. If the line is an entry, put the variable\'s name on a line of its own above it.'] });
    } else if (report.rest.length > 0) {
        const entryAfter = is.restANumber ? 'line 1 holds an entry after the name, which is ignored' : undefined;
        whole.push({ about: 'name-rest', warning: entryAfter, words: [
            'Line 1 holds more than the name: the choice variable is its first word, ', ...quoted(report.name),
            ', and the rest, ', ...quoted(report.rest), ', is ignored. Entries go on lines of their own.'] });
    }
    // Shares none can give.
    const endless = numbered.find((item) => !Number.isFinite(item.threshold));
    if (endless) {
        const { number, weight, thresholdWritten } = endless;
        const why = Number.isFinite(weight) ? 'the sum passes the largest double'
            : `its weight is too large for a double, and read as ${endless.weightShown}`;
        const noNumber = numbered.find((item) => Number.isNaN(item.threshold));
        whole.push({ about: 'not-finite', warning: `the script's total is ${report.totalWritten}`, words: [
            `From entry ${number} on, the running total is not finite (${why}): the script writes its thresholds as `,
            `${thresholdWritten}${noNumber && noNumber !== endless ? `, and from entry ${noNumber.number} on, where an infinity of `
                + 'the other sign is added, as nan' : ''}, and its total as ${report.totalWritten}. No share can be given.`] });
    } else if (entries.length > 0 && shares === null) {
        const rounded = report.totalWritten !== report.totalShown;
        whole.push({ about: 'empty-range', warning: `the script's total is ${report.totalWritten}: it picks from an empty range`,
            words: [`The script's total is ${report.totalWritten} (`, ...quoted(new TextEncoder().encode(`\\rr${report.totalWritten}`)),
                rounded ? `: the weights add up to ${report.totalShown}, which it writes as a whole number` : '',
                '). The range it picks from, 0 to its total, is empty: no share can be given.'] });
    }
    // A byte 26, and what it keeps the program from reading.
    if (is.endOfText) {
        const after = list.bytes.subarray(list.bytes.indexOf(0x1a) + 1);
        const lineEnd = after.indexOf(0x0a);
        const restOfLine = lineEnd < 0 ? after : after.subarray(0, lineEnd);
        let linesAfter = 0;
        for (let at = lineEnd; at >= 0 && at + 1 < after.length; at = after.indexOf(0x0a, at + 1)) linesAfter++;
        const more = list.size > list.bytes.length ? ' or more' : '';
        const unread = [restOfLine.length > 0 ? `the rest of line ${report.endLine}` : '',
            linesAfter > 0 || more ? `${linesAfter}${more} line${linesAfter === 1 && !more ? '' : 's'} after it` : ''].filter(Boolean);
        const cut = numbered.find((item) => item.line === report.endLine && item.is.characterDropped && !item.is.lineGoesOn);
        whole.push({ about: 'end-of-text', warning: unread.length > 0 ? `a byte 26 ends the list on line ${report.endLine}` : undefined,
            words: [`A byte 26 (the end-of-file mark) on line ${report.endLine} ends the input: the program reads nothing from it on. `,
                cut ? [`Entry ${cut.number} loses its last byte, `, ...quoted(Uint8Array.of(cut.dropped)),
                    ', as it would its line end, which the byte 26 stands before. '] : [],
                unread.length === 0 ? 'Nothing follows it.'
                    : `${capital(unread.join(' and '))} ${unread.length > 1 || linesAfter !== 1 || more ? 'are' : 'is'} never read.`] });
    }
    if (is.goesOn) {
        whole.push({ about: 'goes-on', words: [`The list goes on past entry ${limits.entries}, at line ${report.stopLine}. The program `
            + `holds ${limits.entries} entries: the rest of the list is not in the script.`] });
    }
    if (is.byteOrderMark) {
        whole.push({ about: 'mark', words: ['The list begins with a byte-order mark (the bytes EF BB BF). The program reads no mark: '
            + 'its bytes are the first of the choice variable\'s name, and every line of the script writes the name with them.'] });
    }

    // Lines read in pieces: those whose pieces go on, and line 1 where
    // entries come from it.
    const pieced = new Map();
    for (const item of numbered) {
        if (item.line === 1 || item.is.lineGoesOn || pieced.has(item.line)) pieced.set(item.line, [...(pieced.get(item.line) || []), item]);
    }
    if (pieced.size > 0) {
        const items = [...pieced].map(([line, pieces]) => [`line ${line} (${line === 1 ? 'the name, then ' : ''}${
            entriesText(numbersOf(pieces))}${pieces[pieces.length - 1].is.lineGoesOn ? ', and more past the table' : ''})`]);
        entry.push({ about: 'cut-line', words: [`Lines of more than ${limits.piece} bytes, the line end included (a CR LF counts as `
            + `one), are read in pieces of ${limits.piece}: each piece is an entry with a weight and a threshold of its own${
                pieced.has(1) ? ' (on line 1, the first piece is the name line)' : ''}, and each piece but a line's last loses its `
            + 'last byte: ', ...joined(someOf(items)), '.'] });
    }
    const cutTexts = having('textCut');
    if (cutTexts.length > 0) {
        const split = cutTexts.filter((item) => characterLength(item.text, lastCharacterStart(item.text)) < 0);
        entry.push({ about: 'cut-text', words: [`Texts longer than ${limits.text} bytes are cut to their first ${limits.text}: `
            + `${entriesText(numbersOf(cutTexts))}.${split.length > 0 ? ` The cut splits a character in ${entriesText(numbersOf(split))}: `
                + 'its first bytes are left, shown as codes.' : ''}`] });
    }
    // A piece that goes on with a long line is told of above.
    const unreadWeights = numbered.filter((item) => (item.is.wordNotRead || item.is.noNumber) && !item.is.continues);
    if (unreadWeights.length > 0) {
        const items = unreadWeights.map((item) => {
            if (!item.is.wordNotRead) return [`entry ${item.number}: no number before its text, weight 0`];
            if (item.numberLength === 0) return [`entry ${item.number}, `, ...quoted(item.word), ': not a number, weight 0'];
            return [`entry ${item.number}, `, ...quoted(item.word), ': only ', ...quoted(item.word.subarray(0, item.numberLength)),
                ` is a number, weight ${item.weightShown}`];
        });
        entry.push({ about: 'not-a-number', words: ['A weight is a decimal number at the start of its line (a sign, digits, a point, '
            + 'an exponent), and the program reads no more of the first word than that number; the rest of the word is in neither '
            + 'the weight nor the text: ', ...joined(someOf(items)), '.'] });
    }
    const numberInText = having('numberInText').filter((item) => !item.is.continues);
    if (numberInText.length > 0) {
        entry.push({ about: 'number-in-text', words: [`${capital(entriesText(numbersOf(numberInText)))} begin${numberInText.length > 1
            ? '' : 's'} with a space: the number after it is the weight and stays in the text too.`] });
    }
    const blank = having('blank').filter((item) => !item.is.continues);
    if (blank.length > 0) {
        entry.push({ about: 'blank', words: [`Blank lines are entries too, of weight 0 and no text: ${entriesText(numbersOf(blank))}.`] });
    }
    const loneCrLines = [...new Set(having('loneCr').map((item) => item.line))];
    if (is.nameLoneCr) loneCrLines.unshift(1);
    if (loneCrLines.length > 0) {
        entry.push({ about: 'cr', words: [`${capital(linesText(loneCrLines))} hold${loneCrLines.length > 1 ? '' : 's'} a carriage return `
            + '(CR) with no line feed after it. The program reads it as an ordinary byte, not as a line end, so what follows it is on '
            + 'the same line.'] });
    }
    // The last piece without a line end, where no byte 26 stands for it.
    const unended = numbered.find((item) => item.is.characterDropped && !item.is.lineGoesOn
        && !(is.endOfText && item.line === report.endLine));
    if (unended) {
        entry.push({ about: 'dropped', words: [`Line ${unended.line}, the last, has no line end. The program takes its last byte, `,
            ...quoted(Uint8Array.of(unended.dropped)), ', off the text instead, as it takes a line end off.'] });
    }
    const moved = shares ? numbered.filter((item, j) => shares[j].moved) : [];
    if (moved.length > 0) {
        entry.push({ about: 'rounded', words: ['The script writes its total and its thresholds as whole numbers, and the shares shown '
            + `are what those give: the rounding moves the band${moved.length > 1 ? 's' : ''} of ${entriesText(numbersOf(moved))}, `
            + `as ${moved.length > 1 ? 'their rows say' : 'its row says'}.`] });
    }
    const zero = numbered.filter((item) => item.weight === 0);
    if (zero.length > 0) {
        entry.push({ about: 'zero', words: [`${capital(entriesText(numbersOf(zero)))} ${zero.length > 1 ? 'have' : 'has'} weight 0: `
            + 'never picked.'] });
    }
    const negative = numbered.filter((item) => item.weight < 0);
    if (negative.length > 0) {
        entry.push({ about: 'negative', words: [`${capital(entriesText(numbersOf(negative)))} ${negative.length > 1 ? 'have' : 'has a'} `
            + `negative weight${negative.length > 1 ? 's' : ''}. The thresholds go down there: the band vanishes, and the bands after `
            + 'overlap the ones before, where the earlier entry is picked. The shares shown are what the script\'s tests give.'] });
    }
    return [...whole.map((note) => ({ ...note, whole: true })), ...entry.map((note) => ({ ...note, whole: false }))];
}
// Where the last character of bytes starts (for a cut that splits one).
function lastCharacterStart(bytes) {
    let at = bytes.length - 1;
    while (at > 0 && bytes.length - at < 4 && (bytes[at] & 0xc0) === 0x80) at--;
    return at;
}

// The explanation of a run: the report, its shares and its notes; the
// warnings among them, for the status.
function explanationOf(report, list) {
    if (report === null) return { report, shares: null, notes: [], warnings: [] };
    const shares = sharesOf(report);
    const notes = notesOf(report, shares, list);
    return { report, shares, notes, warnings: notes.filter((note) => note.warning).map((note) => note.warning) };
}

function make(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
}
function appendWords(into, words) {
    for (const word of words.flat(Infinity)) {
        if (typeof word === 'string') into.append(word);
        else appendParts(into, partsOf(word));
    }
}
const counted = (n, one, many) => `${n} ${n === 1 ? one : many}`;

// Draws the explanation into the panel: its summary (a live region, said
// when it changes), its rows and its notes.
function explain(panel, { report, shares, notes, warnings }) {
    panel.hidden = false;
    const summary = panel.querySelector('.summary');
    const body = panel.querySelector('.body');
    body.replaceChildren();
    const said = report === null ? 'The program wrote no script body: there is nothing to explain.'
        : `${counted(report.entries.length, 'entry', 'entries')}${report.entries.length > 0 && !shares ? ', no shares' : ''}; ${
            notes.length === 0 ? 'no notes' : counted(notes.length, 'note', 'notes')}${
            warnings.length > 0 ? `, ${counted(warnings.length, 'warning', 'warnings')}` : ''}.`;
    // Set only when it changes: a live region says each change.
    if (summary.textContent !== said) summary.textContent = said;
    if (report === null) return;
    if (report.entries.length === 0) {
        body.append(make('p', 'help', 'The list has no entries: the script has no threshold line.'));
    } else {
        body.append(make('p', 'help', shares
            ? `Each entry's share of the pick: how much of the range from 0 to the script's total, ${report.totalWritten}, `
                + 'its threshold line is the first to take, with the script\'s numbers as it writes them.'
            : 'The entries, as the script has them.'));
        const list = make('ol', 'shares');
        report.entries.forEach((entry, j) => {
            const share = shares && shares[j];
            const row = make('li', share && share.empty ? 'never' : '');
            row.append(make('span', 'number', `${j + 1}.`));
            row.append(make('span', 'share', share ? percent(share) : '\u2014'));
            const bar = make('span', 'bar');
            bar.setAttribute('aria-hidden', 'true');
            const filled = make('span');
            filled.style.width = `${share ? 100 * share.share : 0}%`;
            bar.append(filled);
            row.append(bar);
            const text = make('span', entry.text.length === 0 ? 'text empty' : 'text', entry.text.length === 0 ? '(no text)' : undefined);
            appendParts(text, partsOf(entry.text));
            row.append(text);
            row.append(make('span', 'weight', `weight ${entry.weightShown}`));
            if (share && share.moved) {
                row.append(make('span', 'rounded', `Rounded: the script's whole numbers give it ${share.written}, `
                    + `the unrounded sums ${share.unrounded}.`));
            }
            list.append(row);
        });
        body.append(list);
    }
    for (const [whole, heading] of [[true, 'What changes the whole script'], [false, 'What changes entries']]) {
        const group = notes.filter((note) => note.whole === whole);
        if (group.length === 0) continue;
        body.append(make('h3', '', heading));
        const items = make('ul', `notes${whole ? ' whole' : ''}`);
        for (const note of group) {
            const item = make('li', note.warning ? 'warning' : '');
            if (note.warning) item.append(make('strong', '', 'Warning: '));
            appendWords(item, note.words);
            item.dataset.about = note.about;
            items.append(item);
        }
        body.append(items);
    }
}
