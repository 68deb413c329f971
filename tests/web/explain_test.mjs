// The page's explanation of a list, in a real browser (Debian's Chromium,
// headless, driven by puppeteer-core), the page opened from its folder:
// the shares of a small list, each note on a list that has it and none on
// a plain one, entries as the script has them, the panel and the page
// within 320 CSS px.  Screenshots of the panel go to SHOTS_FOLDER (or
// here), to look at.
// Usage: node explain_test.mjs PAGE_FOLDER [SHOTS_FOLDER]
// (npm ci in this folder first).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
// Without Chromium or puppeteer-core, the test's command says what to
// install (tests/web/CMakeLists.txt).
import puppeteer from 'puppeteer-core';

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
// CR, and a mark as a file starts) opened as a file, with the notes it
// must have, each named by what it is about and a part of its words.
const cases = [
    { what: 'a plain list', list: 'pick\n3 red ball\n1 blue ball\n2 green ball\n', notes: [] },
    { what: 'a name alone', list: 'pick\n', notes: [] },
    { what: 'a text past 47 characters', list: `pick\n1 short\n2 ${'x'.repeat(60)}\n`,
      notes: [['cut-text', 'Entry 2 (line 3)']] },
    { what: 'a line past 101 characters', list: `pick\n1 first\n3 ${long}\n`,
      notes: [['cut-line', 'Line 3', '3 pieces, entries 2 to 4'], ['cut-text', 'Entry 2 (line 3)'],
          ['zero', 'Entries 3 and 4 have weight 0']] },
    { what: 'a first line past 101 characters', list: `${'n'.repeat(101)}1 rest of it\n2 b\n`,
      notes: [['cut-line', 'Line 1', 'entry 1']] },
    { what: 'more than 102 entries', list: `pick\n${entries(104, (i) => `1 item ${i}\n`)}`,
      notes: [['goes-on', 'past entry 102, at line 104']] },
    { what: 'weights of 0', list: 'pick\n1 a\n0 never\n2 b\n0 never either\n',
      notes: [['zero', 'Entries 2 and 4 have weight 0: never picked']] },
    { what: 'weights that are not whole', list: 'pick\n0.5 a\n2 b\n',
      notes: [['rounded', 'Entries 1 and 2 have thresholds', '(0.5, 3.5)', 'whole numbers']] },
    { what: 'a negative weight', list: 'pick\n5 a\n-3 b\n4 c\n', notes: [['negative', 'Entry 2 has a negative weight']] },
    { what: 'a weight past the doubles', list: 'pick\n1 a\n1e400 b\n-1e400 c\n',
      notes: [['negative', 'Entry 3'], ['not-finite', 'From entry 2 on', 'too large for a double', 'inf', 'from entry 3 on', 'nan']] },
    { what: 'a sum past the doubles', list: 'pick\n1.5e308 a\n1.5e308 b\n',
      notes: [['not-finite', 'From entry 2 on', 'the sum passes the largest double']] },
    { what: 'a total of 0', list: 'pick\n2 a\n-2 b\n',
      notes: [['negative', 'Entry 2'], ['empty-range', 'add up to 0']] },
    { what: 'no line end at the end', list: 'pick\n3 red ball\n1 blue ball', notes: [['dropped', 'Line 3', '"l"']] },
    { what: 'CR LF line ends', file: 'pick\r\n3 a\r\n1 b\r\n', notes: [] },
    { what: 'a lone CR', file: 'pick\n1 red\rball\n2 green\n', notes: [['cr', 'Line 2', 'carriage return']] },
    { what: 'a byte-order mark', file: '\xef\xbb\xbfpick\n1 a\n', notes: [['mark', 'byte-order mark']] },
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
    check(await page.$eval('#explanation', (panel) => panel.hidden), 'no explanation before a run');

    // Runs the page on a list, typed or opened, and reads what it shows
    // once the panel is drawn anew (which takes away a mark put in it).
    let runs = 0;
    async function shown(list, file) {
        runs++;
        await page.$eval('#explanation', (panel) => panel.append(Object.assign(document.createElement('i'), { id: 'stale' })));
        if (file === undefined) {
            if (await page.$eval('#list', (area) => area.readOnly)) await page.click('#edit');
            await page.$eval('#list', (area, text) => (area.value = text), list);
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
                hidden: panel.hidden,
                rows: [...panel.querySelectorAll('.shares li')].map((row) => ({
                    share: row.querySelector('.share').textContent,
                    bar: row.querySelector('.bar span').style.width,
                    text: row.querySelector('.text').textContent,
                    weight: row.querySelector('.weight').textContent,
                })),
                notes: [...panel.querySelectorAll('.notes li')].map((note) => ({ about: note.dataset.about, text: note.textContent })),
                thresholdLines: document.getElementById('script').textContent.split('\n').filter((line) => line.startsWith('if ')).length,
            };
        });
    }

    // The shares of the list every reader of the page first meets.
    const plain = await shown(cases[0].list);
    check(!plain.hidden && JSON.stringify(plain.rows.map((row) => row.share)) === '["50%","16.7%","33.3%"]',
        'weights 3, 1, 2: shares 50%, 16.7%, 33.3%', JSON.stringify(plain));
    check(plain.rows.map((row) => parseFloat(row.bar).toFixed(1)).join() === '50.0,16.7,33.3', 'the bars are as long as the shares',
        JSON.stringify(plain.rows));
    check(plain.rows.map((row) => `${row.text}/${row.weight}`).join() === 'red ball/weight 3,blue ball/weight 1,green ball/weight 2',
        'each row names the entry\'s text and weight', JSON.stringify(plain.rows));
    await (await page.$('#explanation')).screenshot({ path: path.join(shots, 'explanation-plain.png') });

    for (const { what, list, file, notes } of cases) {
        const seen = await shown(list, file);
        check(seen.rows.length === seen.thresholdLines, `${what}: a row for each threshold line of the script`,
            `${seen.rows.length} rows, ${seen.thresholdLines} lines`);
        const wanted = notes.map(([about]) => about).join();
        const missing = notes.filter(([about, ...words]) => !seen.notes.some((note) => note.about === about
            && words.every((word) => note.text.includes(word))));
        check(seen.notes.map((note) => note.about).join() === wanted && missing.length === 0,
            `${what}: ${notes.length === 0 ? 'no note' : `the notes ${wanted}`}`, JSON.stringify(seen.notes, null, 1));
    }

    // What the notes tell of, seen in the rows.
    const rowsOf = async (list, file) => (await shown(list, file)).rows;
    const negative = await rowsOf('pick\n5 a\n-3 b\n4 c\n');
    check(negative.map((row) => row.share).join() === '83.3%,0%,16.7%',
        'a negative weight: its band vanishes, the next one starts above the earlier threshold', JSON.stringify(negative));
    const infinite = await rowsOf('pick\n1 a\n1e400 b\n');
    check(infinite.map((row) => `${row.share} ${row.weight}`).join() === '\u2014 weight 1,\u2014 weight inf',
        'sums past the doubles: no shares, the weight as the script has it', JSON.stringify(infinite));
    const cr = await rowsOf(undefined, 'pick\n1 red\rball\n');
    check(cr.length === 1 && cr[0].text === 'red[U+000D]ball', 'a lone CR: one entry, the CR shown in its text as in the script',
        JSON.stringify(cr));
    const cut = await rowsOf(`pick\n1 ${'x'.repeat(60)}\n`);
    check(cut[0].text === 'x'.repeat(47), 'a cut text is shown as the script has it', JSON.stringify(cut));

    // A run that writes no script body explains nothing.
    await page.$eval('#name', (name) => (name.value = ''));
    const unopened = await shown('pick\n1 a\n');
    check(unopened.hidden, 'a list that can\'t be opened: no explanation', JSON.stringify(unopened));
    await page.$eval('#name', (name) => (name.value = 'list.txt'));

    // Every note at once, at 320 CSS px: the panel wraps, none of it
    // reaches past the window's width, and the page doesn't scroll
    // sideways.
    await page.setViewport({ width: 320, height: 900 });
    await shown(`${'n'.repeat(101)}1 rest\n0 zero\n-1 ${'y'.repeat(60)}\n4 ${long}\n2 last`);
    const past = await page.evaluate(() => [document.getElementById('explanation'), ...document.querySelectorAll('#explanation *')]
        .filter((part) => part.getBoundingClientRect().right > document.documentElement.clientWidth || part.scrollWidth > part.clientWidth)
        .map((part) => `${part.tagName}.${part.className}`));
    check(past.length === 0, 'at 320 CSS px the explanation fits the window\'s width', past.join(', '));
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    check(sideways <= 0, 'at 320 CSS px, the explanation shown, the page doesn\'t scroll sideways', `${sideways} px too wide`);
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
