// The page's explanation of a list, in a real browser (Debian's Chromium,
// headless, driven by puppeteer-core), the page opened from its folder:
// the shares the script's own numbers give, on lists made for it and on
// random ones; each note on a list that has it, the notes that change the
// whole script first, and none on a plain one; a script plainly not what
// the list means shown as done with a warning; bytes shown as in the
// text area and the script; the panel said when it changes, its bars in
// forced colours, axe-core's findings in every state, and the panel and
// the page within 320 CSS px.  Screenshots of the panel go to
// SHOTS_FOLDER (or here), to look at.
// Usage: node explain_test.mjs PAGE_FOLDER [SHOTS_FOLDER]
// (npm ci in this folder first).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
// Without Chromium or puppeteer-core, the test's command says what to
// install (tests/web/CMakeLists.txt).
import puppeteer from 'puppeteer-core';
import { seriousFindings } from './axe.mjs';

const chromium = '/usr/bin/chromium';
const pageFolder = path.resolve(process.argv[2]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'choicegen-explain-'));
const shots = path.resolve(process.argv[3] || '.');
let failures = 0;
function check(ok, what, detail = '') {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${ok || !detail ? '' : `\n${detail}`}`);
    if (!ok) failures++;
}

const entries = (count, line) => Array.from({ length: count }, (_, i) => line(i)).join('');
const long = 'abcdefghij'.repeat(25);
// Each list, typed or (where a text area would change its bytes: a lone
// CR, a byte 26, a mark as a file starts) opened as a file, with the notes
// it must have in their order, each named by what it is about and parts
// of its words; where told, the status's kind (done, warned: done with a
// warning, cut) and the shares.
const cases = [
    { what: 'a plain list', list: 'pick\n3 red ball\n1 blue ball\n2 green ball\n', notes: [], kind: 'done',
      shares: ['50%', '16.7%', '33.3%'] },
    { what: 'a name alone', list: 'pick\n', notes: [], kind: 'done' },
    { what: 'a text past 47 bytes', list: `pick\n1 short\n2 ${'x'.repeat(60)}\n`, notes: [['cut-text', 'longer than 47 bytes', 'entry 2']] },
    { what: '24 two-byte characters, 48 bytes', list: `pick\n1 ${'é'.repeat(24)}\n`,
      notes: [['cut-text', 'longer than 47 bytes', 'entry 1', 'splits a character in entry 1']] },
    { what: 'a line past 101 bytes', list: `pick\n1 first\n3 ${long}\n`,
      notes: [['cut-line', 'more than 101 bytes', 'line 3 (entries 2 to 4)'], ['cut-text', 'entry 2'],
          ['zero', 'Entries 3 and 4 have weight 0']] },
    { what: 'a line of 101 bytes and its line end', list: `pick\n1 ${'y'.repeat(99)}\n`,
      notes: [['cut-line', 'more than 101 bytes, the line end included', 'line 2 (entries 1 and 2)'], ['cut-text', 'entry 1'],
          ['zero', 'Entry 2']] },
    { what: 'a first line past 101 bytes', list: `${'n'.repeat(101)}1 rest of it\n2 b\n`,
      notes: [['cut-line', 'line 1 (the name, then entry 1)']] },
    { what: 'more than 102 entries', list: `pick\n${entries(104, (i) => `1 item ${i}\n`)}`, kind: 'cut',
      notes: [['goes-on', 'past entry 102, at line 104']] },
    { what: 'a long line whose first piece is the 102nd entry', list: `pick\n${entries(101, (i) => `1 item ${i}\n`)}1 ${long}\n`,
      kind: 'cut', notes: [['goes-on', 'past entry 102, at line 103'], ['cut-line', 'line 103 (entry 102, and more past the table)'],
          ['cut-text', 'entry 102']] },
    { what: 'weights of 0', list: 'pick\n1 a\n0 never\n2 b\n0 never either\n',
      notes: [['zero', 'Entries 2 and 4 have weight 0: never picked']] },
    { what: 'weights that are not whole', list: 'pick\n0.5 a\n2 b\n', shares: ['33.3%', '66.7%'],
      notes: [['rounded', 'whole numbers', 'entries 1 and 2']] },
    { what: 'four halves', list: 'pick\n0.5 a\n0.5 b\n0.5 c\n0.5 d\n', shares: ['50%', '0%', '50%', '0%'],
      notes: [['rounded', 'entries 1 to 4']] },
    { what: 'three weights of 0.4', list: 'pick\n0.4 a\n0.4 b\n0.4 c\n', shares: ['0%', '100%', '0%'],
      notes: [['rounded', 'entries 1 to 3']] },
    { what: 'a negative weight', list: 'pick\n5 a\n-3 b\n4 c\n', shares: ['83.3%', '0%', '16.7%'],
      notes: [['negative', 'Entry 2 has a negative weight']] },
    { what: 'a weight past the doubles', list: 'pick\n1 a\n1e400 b\n-1e400 c\n', kind: 'warned',
      notes: [['not-finite', 'From entry 2 on', 'too large for a double', 'inf', 'from entry 3 on', 'nan'], ['negative', 'Entry 3']] },
    { what: 'a sum past the doubles', list: 'pick\n1.5e308 a\n1.5e308 b\n', kind: 'warned',
      notes: [['not-finite', 'From entry 2 on', 'the sum passes the largest double']] },
    { what: 'a total of 0', list: 'pick\n2 a\n-2 b\n', kind: 'warned',
      notes: [['empty-range', 'The script\'s total is 0', 'is empty'], ['negative', 'Entry 2']] },
    { what: 'a total written as 0', list: 'pick\n1e-20 a\n', kind: 'warned', shares: ['\u2014'],
      notes: [['empty-range', 'The script\'s total is 0', 'add up to 0.00000000000000000001']] },
    { what: 'no line end at the end', list: 'pick\n3 red ball\n1 blue ball', notes: [['dropped', 'Line 3', '"l"']] },
    { what: 'a byte 26 inside a line', file: 'pick\n1 a\n2 b\x1ac\n3 d\n4 e\n', kind: 'warned',
      notes: [['end-of-text', 'on line 3 ends the input', 'Entry 2 loses its last byte, "b"',
          'The rest of line 3 and 2 lines after it are never read']] },
    { what: 'a byte 26 at the end', file: 'pick\n1 a\n\x1a', kind: 'done', notes: [['end-of-text', 'line 3', 'Nothing follows it']] },
    { what: 'CR LF line ends', file: 'pick\r\n3 a\r\n1 b\r\n', notes: [] },
    { what: 'a lone CR', file: 'pick\n1 red\rball\n2 green\n', notes: [['cr', 'Line 2', 'carriage return']] },
    { what: 'a byte-order mark', file: '\xef\xbb\xbfpick\n1 a\n', notes: [['mark', 'byte-order mark']] },
    { what: 'a blank name line', list: '\n3 red ball\n1 blue ball\n', kind: 'warned',
      notes: [['empty-name', 'name is empty', '" = \\rr4"', '"if  < 3 then']] },
    { what: 'an entry where the name goes', list: '3 red ball\n1 blue ball\n', kind: 'warned',
      notes: [['name-entry', 'Line 1 begins with a number', '"3"', '"red ball", is ignored']] },
    { what: 'a name and an entry on one line', list: 'pick 3 red ball\n1 blue ball\n', kind: 'warned',
      notes: [['name-rest', '"pick"', '"3 red ball", is ignored']] },
    { what: 'words after the name', list: 'pick my list\n1 a\n', kind: 'done', notes: [['name-rest', '"my list", is ignored']] },
    { what: 'weights that are not numbers', list: 'pick\napple pie\n0x10 hex\n12abc x\n 5 apples\n',
      notes: [['not-a-number', '"apple": not a number, weight 0', '"0x10": only "0" is a number, weight 0',
          '"12abc": only "12" is a number, weight 12'], ['number-in-text', 'Entry 4 begins with a space'],
          ['zero', 'Entries 1 and 2']] },
    { what: 'six texts cut, one note', list: `pick\n${entries(12, (i) => `1 ${i % 2 ? 't'.repeat(50) : 'short'}\n`)}`,
      notes: [['cut-text', 'entries 2, 4, 6, 8, 10 and 12']] },
    { what: 'a note on the whole script before one on an entry', list: `3 red ball\n1 ${'x'.repeat(60)}\n`, kind: 'warned',
      notes: [['name-entry'], ['cut-text', 'entry 1']] },
];

const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync',
        // As in the page's test: no throttled renderer for a screenshot to wait on.
        '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
        '--disable-backgrounding-occluded-windows', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    await page.setViewport({ width: 900, height: 900 });
    await page.goto(pathToFileURL(path.join(pageFolder, 'index.html')).href, { waitUntil: 'load' });
    const accessible = async (state) => {
        const findings = await seriousFindings(page);
        check(findings.length === 0, `${state}: no serious axe-core finding`, findings.join('\n'));
    };
    await accessible('before a run');

    // Runs the page on a list, typed or opened, and reads what it shows
    // once the panel is drawn anew (which takes away a mark put in it).
    const markPanel = () => page.$eval('#explanation', (panel) => (panel.querySelector('.body') || panel)
        .append(Object.assign(document.createElement('i'), { id: 'stale' })));
    let runs = 0;
    async function shown(list, file) {
        runs++;
        await markPanel();
        if (file === undefined) {
            if (await page.$eval('#list', (area) => area.readOnly)) await page.click('#edit');
            await page.$eval('#list', (area, text) => {
                area.value = text;
            }, list);
            await page.click('#generate');
        } else {
            const name = path.join(work, `list-${runs}.txt`);
            fs.writeFileSync(name, Buffer.from(file, 'latin1'));
            await (await page.$('#file')).uploadFile(name);
        }
        await page.waitForFunction(() => !document.getElementById('stale'));
        return page.evaluate(() => {
            const panel = document.getElementById('explanation');
            return {
                summary: panel.querySelector('.summary')?.textContent ?? '',
                help: panel.querySelector('.body .help')?.textContent ?? '',
                rows: [...panel.querySelectorAll('.shares li')].map((row) => ({
                    share: row.querySelector('.share').textContent,
                    bar: row.querySelector('.bar span').style.width,
                    text: row.querySelector('.text').textContent,
                    weight: row.querySelector('.weight').textContent,
                    never: row.classList.contains('never'),
                    color: getComputedStyle(row.querySelector('.text')).color,
                })),
                notes: [...panel.querySelectorAll('.notes li')].map((note) => ({
                    about: note.dataset.about, text: note.textContent, whole: note.parentElement.classList.contains('whole'),
                })),
                script: document.getElementById('script').textContent,
                status: document.getElementById('status').textContent,
                kind: document.getElementById('status').className,
            };
        });
    }
    const thresholdLines = (script) => script.split('\n').filter((line) => line.startsWith('if '));

    // The shares of the list every reader of the page first meets.
    const plain = await shown(cases[0].list);
    check(plain.rows.map((row) => parseFloat(row.bar).toFixed(1)).join() === '50.0,16.7,33.3', 'the bars are as long as the shares',
        JSON.stringify(plain.rows));
    check(plain.rows.map((row) => `${row.text}/${row.weight}`).join() === 'red ball/weight 3,blue ball/weight 1,green ball/weight 2',
        'each row names the entry\'s text and weight', JSON.stringify(plain.rows));
    await (await page.$('#explanation')).screenshot({ path: path.join(shots, 'explanation-plain.png') });

    for (const { what, list, file, notes, kind, shares } of cases) {
        const seen = await shown(list, file);
        check(seen.rows.length === thresholdLines(seen.script).length, `${what}: a row for each threshold line of the script`,
            `${seen.rows.length} rows, ${thresholdLines(seen.script).length} lines`);
        const wanted = notes.map(([about]) => about).join();
        const missing = notes.filter(([about, ...words]) => !seen.notes.some((note) => note.about === about
            && words.every((word) => note.text.includes(word))));
        check(seen.notes.map((note) => note.about).join() === wanted && missing.length === 0,
            `${what}: ${notes.length === 0 ? 'no note' : `the notes ${wanted}`}`, JSON.stringify(seen.notes, null, 1));
        // A note on the whole script is in the first group, and a warning
        // there says so in words.
        const wholeFirst = seen.notes.every((note, i) => i === 0 || note.whole <= seen.notes[i - 1].whole);
        check(wholeFirst, `${what}: the notes on the whole script come first`, JSON.stringify(seen.notes, null, 1));
        if (kind) {
            const warned = seen.notes.some((note) => note.text.startsWith('Warning: '));
            check(seen.kind === kind && (kind !== 'done' || seen.status === 'Exit status 0: done.')
                && (kind !== 'warned' || (seen.status.startsWith('Exit status 0: done, with') && warned)),
                `${what}: the status is ${kind}`, `${seen.kind}: ${seen.status}`);
        }
        if (shares) {
            check(seen.rows.map((row) => row.share).join() === shares.join(), `${what}: shares ${shares.join(', ')}`,
                JSON.stringify(seen.rows));
        }
    }
    await accessible('a list with notes on the whole script and on entries');

    // The shares of random lists are the bands the script's own written
    // numbers give: its total and its thresholds, as whole numbers, read
    // from its text here.
    let seed = 36;
    const random = (n) => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed % n;
    };
    const weights = ['0.5', '0.4', '1.5', '2.5', '0.25', '3', '0', '-1', '-0.5', '1e-3', '0.1', '7.75', '1e17', '2.5e17', '1', '4'];
    const disagreeing = [];
    for (let n = 0; n < 100; n++) {
        const list = `pick\n${entries(1 + random(8), (i) => `${weights[random(weights.length)]} e${i}\n`)}`;
        const seen = await shown(list);
        const [, total] = seen.script.match(/\npick = \\rr(-?[0-9]+)\n/) || [];
        const thresholds = thresholdLines(seen.script).map((line) => BigInt(line.match(/^if pick < (-?[0-9]+) then/)[1]));
        let highest = 0n;
        const expected = thresholds.map((threshold) => {
            const top = threshold < BigInt(total) ? threshold : BigInt(total);
            const band = top > highest ? top - highest : 0n;
            if (threshold > highest) highest = threshold;
            return BigInt(total) > 0n ? Number(band * 100000n / BigInt(total)) / 1000 : null;
        });
        const agrees = seen.rows.every(({ share }, j) => (expected[j] === null ? share === '\u2014'
            : share === '0%' ? expected[j] === 0 : share === '<0.1%' ? expected[j] > 0 && expected[j] < 0.1
                : Math.abs(parseFloat(share) - expected[j]) <= 0.051));
        if (!agrees || seen.rows.length !== expected.length) disagreeing.push(`${JSON.stringify(list)}: ${seen.rows.map((row) => row.share)}`);
    }
    check(disagreeing.length === 0, '100 random lists: the shares are the bands of the script\'s written numbers', disagreeing.join('\n'));

    // Numbers as the script writes them, and rows never picked set apart.
    const third = await shown('pick\n0.4 a\n0.4 b\n0.4 c\n');
    check(third.help.includes('total, 1,') && !third.help.includes('1.2'), 'the total shown is the one the script writes', third.help);
    check(third.rows.map((row) => row.never).join() === 'true,false,true' && third.rows[0].color !== third.rows[1].color,
        'rows never picked are dimmed, the others not', JSON.stringify(third.rows));
    const huge = await shown('pick\n1.5e308 a\n0 b\n');
    const [, hugeThreshold] = thresholdLines(huge.script)[0].match(/^if pick < ([0-9]+) then/);
    check(huge.rows[0].weight === `weight ${hugeThreshold}`, 'a weight of 1.5e308 shown as the script writes it',
        `${huge.rows[0].weight} against ${hugeThreshold}`);

    // Bytes shown one way in the text area, the script and the panel: a
    // lone CR, format characters, a mark inside a text, the line and
    // paragraph separators, a C1 control, another control, a private code
    // point, and a byte that is not UTF-8.
    const codes = ['U+000D', 'U+200B', 'U+FEFF', 'U+2028', 'U+2029', 'U+0085', 'U+001B', 'U+E000', '0xE9'];
    const codedText = (code, i) => Buffer.concat([Buffer.from(`1 a${i}`),
        code.startsWith('0x') ? Buffer.from([parseInt(code, 16)]) : Buffer.from(String.fromCodePoint(parseInt(code.slice(2), 16))),
        Buffer.from('b\n')]);
    const codedFile = path.join(work, 'codes.txt');
    fs.writeFileSync(codedFile, Buffer.concat([Buffer.from('pick\n'), ...codes.map(codedText)]));
    await markPanel();
    await (await page.$('#file')).uploadFile(codedFile);
    await page.waitForFunction(() => !document.getElementById('stale'));
    const places = await page.evaluate(() => ({
        area: document.getElementById('list').value,
        script: document.getElementById('script').textContent,
        panel: [...document.querySelectorAll('#explanation .shares .text')].map((text) => text.textContent),
    }));
    const unlike = codes.filter((code, i) => !places.area.includes(`1 a${i}[${code}]b\n`) || !places.script.includes(`"a${i}[${code}]b;`)
        || places.panel[i] !== `a${i}[${code}]b`);
    check(unlike.length === 0, 'a hidden character or a byte not UTF-8 shows as the same code in the text area, the script and the panel',
        `${unlike.join(', ')}\n${JSON.stringify(places, null, 1)}`);
    await accessible('a file with codes');

    // The panel is said when it changes (a live region), and only then.
    const summary = await page.$eval('#explanation', (panel) => panel.querySelector('.summary')?.getAttribute('role'));
    const before = await shown('pick\n1 a\n');
    const mutations = await page.evaluate(() => {
        window.summaryChanges = 0;
        const region = document.querySelector('#explanation .summary');
        if (region) {
            new MutationObserver((changes) => (window.summaryChanges += changes.length))
                .observe(region, { childList: true, characterData: true, subtree: true });
        }
        return 0;
    });
    const same = await shown('pick\n2 b\n');
    const sameChanges = await page.evaluate(() => window.summaryChanges);
    const other = await shown('pick\n1 a\n0 b\n');
    check(summary === 'status' && before.summary === same.summary && sameChanges === mutations && other.summary !== same.summary,
        'the panel\'s summary is a live region, changed when the panel says other things', JSON.stringify({ summary, before, other }));

    // A run that writes no script body explains nothing.
    await page.$eval('#name', (name) => {
        name.value = '';
    });
    await page.click('#generate');
    const unopened = await page.evaluate(() => ({
        summary: document.querySelector('#explanation .summary')?.textContent ?? '',
        rows: document.querySelectorAll('#explanation .shares li').length,
    }));
    check(unopened.rows === 0 && unopened.summary.includes('no script body'), 'a list that can\'t be opened: no explanation',
        JSON.stringify(unopened));
    await accessible('a list that can\'t be opened');
    await page.$eval('#name', (name) => {
        name.value = 'list.txt';
    });

    // Forced colours (high contrast): the filled part of a bar stands out
    // from the bar, and rows never picked from the others.
    const session = await page.createCDPSession();
    await shown('pick\n0.4 a\n0.4 b\n0.4 c\n');
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    const forced = await page.evaluate(() => {
        const colors = (selector, property) => [...document.querySelectorAll(selector)].map((part) => getComputedStyle(part)[property]);
        return { filled: colors('#explanation .bar span', 'backgroundColor'), bars: colors('#explanation .bar', 'backgroundColor'),
            texts: colors('#explanation .shares .text', 'color') };
    });
    check(forced.filled[1] !== forced.bars[1] && forced.texts[0] !== forced.texts[1], 'in forced colours, bars and rows never picked show',
        JSON.stringify(forced));
    await accessible('forced colours');
    await (await page.$('#explanation')).screenshot({ path: path.join(shots, 'explanation-forced-colours.png') });
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-color-scheme', value: 'dark' }] });
    await shown(cases[cases.length - 1].list);
    await accessible('dark, with notes');
    await session.send('Emulation.setEmulatedMedia', { features: [] });

    // Every note at once, at 320 CSS px: the panel wraps, none of it
    // reaches past the window's width, and the page doesn't scroll
    // sideways.
    await page.setViewport({ width: 320, height: 900 });
    await shown(`${'n'.repeat(101)}1 rest\n0 zero\n-1 ${'y'.repeat(60)}\n4 ${long}\n0.5 half\n1e300 big\napple\n2 last`);
    const past = await page.evaluate(() => [document.getElementById('explanation'), ...document.querySelectorAll('#explanation *')]
        .filter((part) => part.getBoundingClientRect().right > document.documentElement.clientWidth || part.scrollWidth > part.clientWidth)
        .map((part) => `${part.tagName}.${part.className}`));
    check(past.length === 0, 'at 320 CSS px the explanation fits the window\'s width', past.join(', '));
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    check(sideways <= 0, 'at 320 CSS px, the explanation shown, the page doesn\'t scroll sideways', `${sideways} px too wide`);
    await accessible('every note at 320 CSS px');
    await (await page.$('#explanation')).screenshot({ path: path.join(shots, 'explanation-320px.png') });
    await page.setViewport({ width: 900, height: 900 });
    await shown('pick\n3 red ball\n0 blue ball\n-1 grey ball\n2.5 green ball with a text well past forty-seven characters\n');
    await (await page.$('#explanation')).screenshot({ path: path.join(shots, 'explanation-notes.png') });
    check(problems.length === 0, 'no error in the page', problems.join('\n'));
} finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? 'all checks passed' : `${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
