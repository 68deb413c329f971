// The page as its list is edited, in a real browser (Debian's Chromium,
// headless, driven by puppeteer-core), the page opened from its folder:
// the script, the status, the panel and what Save and Copy take always
// belong to the list and the name on the screen, whatever changed them;
// undo and redo put in no text the user didn't write, where the page
// replaced the text area's text; and axe-core finds nothing serious in
// the states on the way.  No file is downloaded: what Save would save is
// the page's script, read here.
// Usage: node editing_test.mjs PAGE_FOLDER
// (npm ci in this folder first).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
// Without Chromium or puppeteer-core, the test's command says what to
// install (tests/CMakeLists.txt).
import puppeteer from 'puppeteer-core';
import { seriousFindings } from './axe.mjs';

const chromium = '/usr/bin/chromium';
const pageFolder = path.resolve(process.argv[2]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'choicegen-editing-'));
let failures = 0;
function check(ok, what, detail = '') {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${ok || !detail ? '' : `\n${detail}`}`);
    if (!ok) failures++;
}

const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-renderer-backgrounding',
        '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
        ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    await page.goto(pathToFileURL(path.join(pageFolder, 'index.html')).href, { waitUntil: 'load' });
    const accessible = async (state) => {
        const findings = await seriousFindings(page);
        check(findings.length === 0, `${state}: no serious axe-core finding`, findings.join('\n'));
    };
    const keys = async (modifiers, key) => {
        for (const modifier of modifiers) await page.keyboard.down(modifier);
        await page.keyboard.press(key);
        for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
    };
    const undo = () => keys(['Control'], 'z');
    const redo = () => keys(['Control', 'Shift'], 'Z');
    const toEnd = async () => {
        await page.focus('#list');
        await keys(['Control'], 'End');
    };
    const openFile = async (name, text) => {
        fs.writeFileSync(path.join(work, name), text);
        await (await page.$('#file')).uploadFile(path.join(work, name));
        await page.waitForFunction((shown) => document.getElementById('name').value === shown, {}, name);
    };
    // What the screen shows and what Save and Copy would take: the page's
    // script, the bytes Save saves and Copy copies.
    const state = () => page.evaluate(() => ({
        list: document.getElementById('list').value,
        name: document.getElementById('name').value,
        shown: document.getElementById('script').textContent,
        taken: new TextDecoder().decode(script),
        status: document.getElementById('status').textContent,
        rows: [...document.querySelectorAll('#explanation .shares .text')].map((text) => text.textContent),
    }));
    const bodyOf = (script) => script.split('\n').slice(2).join('\n');

    // Each change of the list or the name, and the script's body it must
    // lead to with no button pressed (where told): the body Generate
    // makes of what is on the screen.
    const changes = [
        { what: 'typing an entry', change: async () => {
            await toEnd();
            await page.keyboard.type('5 typed\n');
        }, body: 'pick = \\rr11\nif pick < 3 then "red ball;pick=13"\nif pick < 4 then "blue ball;pick=13"\n'
            + 'if pick < 6 then "green ball;pick=13"\nif pick < 12 then "typed;pick=13"\n' },
        { what: 'deleting a line', change: async () => {
            await toEnd();
            for (let i = 0; i < '5 typed\n'.length; i++) await page.keyboard.press('Backspace');
        }, body: 'pick = \\rr6\nif pick < 3 then "red ball;pick=8"\nif pick < 4 then "blue ball;pick=8"\n'
            + 'if pick < 7 then "green ball;pick=8"\n' },
        { what: 'undoing the deletion', change: async () => {
            await page.focus('#list');
            await undo();
        } },
        { what: 'opening a file', change: () => openFile('opened.txt', 'opened\n2 from a file\n'),
          body: 'opened = \\rr2\nif opened < 3 then "from a file;opened=4"\n' },
        { what: 'typing a name', change: async () => {
            await page.focus('#name');
            await keys([], 'End');
            await page.keyboard.type('.bak');
        }, header: 'choicegen opened.txt.bak', body: 'opened = \\rr2\nif opened < 3 then "from a file;opened=4"\n' },
        { what: 'making the file typed text', change: async () => {
            await page.click('#edit');
            await page.keyboard.type('1 more\n');
        }, body: 'opened = \\rr3\nif opened < 2 then "from a file;opened=5"\nif opened < 4 then "more;opened=5"\n' },
        { what: 'a long paste', change: async () => {
            await page.evaluate(() => {
                const transfer = new DataTransfer();
                transfer.setData('text/plain', `pasted\n${'1 p\n'.repeat(5000)}`);
                document.getElementById('list').dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true,
                    cancelable: true }));
            });
        }, lines: 102 },
    ];
    for (const { what, change, body, header, lines } of changes) {
        await change();
        const seen = await state();
        await page.click('#generate');
        const made = await state();
        const thresholds = seen.taken.split('\n').filter((line) => line.startsWith('if ')).length;
        check(bodyOf(seen.taken) === bodyOf(made.taken) && (body === undefined || bodyOf(seen.taken) === body)
            && (lines === undefined || thresholds === lines)
            && (header === undefined || seen.taken.split('\n')[1] === `%% with command line: ${header}`)
            && seen.shown === seen.taken && seen.rows.length === thresholds,
            `${what}: the script, the panel and what Save takes are those of the list on the screen`, JSON.stringify(seen, null, 1));
    }
    await accessible('a long paste held');
    // What the page says of a script comes with it: typed text whose
    // script is not UTF-8 (a text cut inside a character) has no Copy, and
    // the page says why.
    await page.click('#edit');
    await keys(['Control'], 'a');
    await page.keyboard.type(`cut\n1 ${'\u00e9'.repeat(30)}\n`);
    const uncopied = await page.evaluate(() => ({ copy: document.getElementById('copy').disabled,
        said: document.getElementById('action').textContent }));
    check(uncopied.copy && uncopied.said.includes('not UTF-8'), 'typed text whose script is not UTF-8: no Copy, and why',
        JSON.stringify(uncopied));
    // What typed text holds that the text area doesn't show is said under
    // it, as the script and the panel show it.
    await page.keyboard.type('1 zero\u200bwidth\n');
    const hidden = await page.$eval('#list-help', (help) => help.textContent);
    check(hidden.includes('U+200B') && (await state()).shown.includes('zero[U+200B]width'),
        'a zero-width space typed: the note under the text area names it, the script shows its code', hidden);

    // Undo and redo where the page put the text in the text area: the keys
    // give back only texts the page showed there or the user typed, never
    // one the browser replays from another text (each flow from the typed
    // list, "9 extra" typed at its end before a file is opened).
    const typed = 'pick\n3 red ball\n1 blue ball\n2 green ball\n9 extra';
    const fileText = 'file\n1 a\n2 b\n';
    const flows = [
        { what: 'a file made typed text', steps: async () => page.click('#edit'), texts: [fileText] },
        { what: 'back to the typed text', steps: async () => page.click('#back'), texts: [typed] },
        { what: 'a file made typed text, then typed in', steps: async () => {
            await page.click('#edit');
            await page.keyboard.type('x');
        }, texts: [fileText, `${fileText}x`] },
    ];
    for (const { what, steps, texts } of flows) {
        if (await page.$eval('#list', (area) => area.readOnly)) await page.click('#edit');
        await page.$eval('#list', (area) => {
            area.value = 'pick\n3 red ball\n1 blue ball\n2 green ball\n';
        });
        await toEnd();
        await page.keyboard.type('9 extra');
        await openFile('undo.txt', fileText);
        await steps();
        const seen = [];
        for (const key of [undo, undo, redo]) {
            await key();
            seen.push(await page.$eval('#list', (area) => area.value));
        }
        check(seen.every((text) => texts.includes(text)), `${what}: Ctrl+Z, Ctrl+Z, Ctrl+Shift+Z put in nothing the user didn't type`,
            JSON.stringify(seen));
    }
    await accessible('typed text');
    await openFile('held.txt', 'held\n1 a\rb\n');
    await accessible('a file held, with a code');
    check(problems.length === 0, 'no error in the page', problems.join('\n'));
} finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? 'all checks passed' : `${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
