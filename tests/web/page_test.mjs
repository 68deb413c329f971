// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, the page served from 127.0.0.1 by a server this test
// starts and stops (and once opened from its folder, as an unzipped copy
// is).  The scripts it makes are compared byte for byte with the x86-64
// program's on the same list and name; the header's date with the
// browser's clock, in several zones.
// Usage: node page_test.mjs PAGE_FOLDER MODULE.wasm LINUX_PROGRAM
// (npm ci in this folder first).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageFolder, modulePath, linuxProgram] = process.argv.slice(2).map((argument) => path.resolve(argument));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'choicegen-page-'));
let failures = 0;
function check(ok, what, detail = '') {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${ok || !detail ? '' : `\n${detail}`}`);
    if (!ok) failures++;
}

// What the x86-64 program writes for this list under this name, started
// as "choicegen NAME" (the page's command line).
function linuxRun(listBytes, name) {
    const folder = fs.mkdtempSync(path.join(work, 'linux-'));
    if (name !== '') fs.writeFileSync(path.join(folder, name), listBytes);
    const run = spawnSync(linuxProgram, [name], { cwd: folder, argv0: 'choicegen', env: { TZ: 'UTC' } });
    return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString() };
}
const afterHeaderLine = (bytes) => bytes.subarray(bytes.indexOf(0x0a) + 1);

// The page's files, and nothing else, from 127.0.0.1.
const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript' };
const server = http.createServer((request, response) => {
    const file = path.join(pageFolder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    const name = file === path.join(pageFolder, '/') ? path.join(pageFolder, 'index.html') : file;
    if (!name.startsWith(pageFolder + path.sep) || !fs.existsSync(name)) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    response.end(fs.readFileSync(name));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
    args: [
        '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync',
        // Chromium's sandbox needs a user it can drop privileges from.
        ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
    ],
});
try {
    const page = await browser.newPage();
    const elsewhere = [];
    page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(origin) && !url.startsWith('file:') && !url.startsWith('blob:') && !url.startsWith('data:')) {
            elsewhere.push(url);
        }
    });
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    // Downloads are told by the browser's own events: a file's name in the
    // folder shows up before all its bytes are written.
    const browserSession = await browser.target().createCDPSession();
    await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
    const downloadsBegun = [];
    const downloadsEnded = new Map();
    browserSession.on('Browser.downloadWillBegin', (event) => downloadsBegun.push(event));
    browserSession.on('Browser.downloadProgress', (event) => {
        if (event.state !== 'inProgress') downloadsEnded.set(event.guid, event.state);
    });

    const started = Date.now();
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    const loaded = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
    console.log(`page loaded in ${Math.round(loaded)} ms (${Date.now() - started} ms with the browser's start of it)`);

    // The module the page runs is the .wasm.
    const held = await page.evaluate(() => choicegenModuleHex);
    check(held === fs.readFileSync(modulePath).toString('hex'), 'the page runs the module of the .wasm');

    const state = () => page.evaluate(() => ({
        script: document.getElementById('script').textContent,
        status: document.getElementById('status').textContent,
        messages: document.getElementById('messages').hidden ? '' : document.getElementById('messages').textContent,
    }));
    async function replace(selector, text) {
        await page.click(selector, { clickCount: 3 });
        await page.keyboard.down('Control');
        await page.keyboard.press('a');
        await page.keyboard.up('Control');
        await page.keyboard.press('Backspace');
        await page.keyboard.type(text);
    }
    // Saves the script through the page's button: the file's name as the
    // browser was asked to save it, and its bytes once the browser says
    // the download is complete.
    async function saved() {
        const begun = downloadsBegun.length;
        await page.click('#save');
        // A save that never starts ends the wait at last: no timing is checked.
        for (let waited = 0; waited < 60000 || downloadsBegun.length > begun; waited += 20) {
            const download = downloadsBegun[begun];
            const state = download && downloadsEnded.get(download.guid);
            if (state === 'completed') {
                return Object.assign(fs.readFileSync(path.join(downloads, download.guid)), { name: download.suggestedFilename });
            }
            if (state) return Object.assign(Buffer.alloc(0), { name: `(download ${state})` });
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
        return Object.assign(Buffer.alloc(0), { name: '(no download)' });
    }

    // A list typed, generated with the keyboard, saved: the program's
    // script byte for byte (the date line aside, checked below).
    const typed = 'choix\n2.5 une pomme verte\n1e3 "quoted"; text\n0 zero\n-1 négatif\n  7\tspaced   \n';
    await replace('#list', typed);
    await replace('#name', 'mes listes/fruits.txt');
    await page.keyboard.down('Control');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Control');
    const expected = linuxRun(Buffer.from(typed), 'mes listes/fruits.txt'.replace('/', '_'));
    const typedScript = await saved();
    const wanted = Buffer.concat([
        Buffer.from('%% with command line: choicegen mes listes/fruits.txt\n'),
        afterHeaderLine(afterHeaderLine(expected.stdout)),
    ]);
    check(expected.status === 0, 'the Linux program took the typed list');
    check(afterHeaderLine(typedScript).equals(wanted), 'a typed list: the saved script is the program\'s, byte for byte',
        `${afterHeaderLine(typedScript)}\n---\n${wanted}`);
    const shown = await state();
    check(shown.script === typedScript.toString(), 'the script shown is the one saved');
    check(shown.status === 'Exit status 0: done.' && shown.messages === '', 'status 0, no message', JSON.stringify(shown));
    await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Cop'));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(copied === shown.script, 'the copy button copies the script');

    // The first header line against the browser's clock, in zones east
    // and west of UTC, one a half hour off, and with daylight saving time
    // in one of the two hemispheres whatever the date.
    let inSummerTime = 0;
    for (const zone of ['UTC', 'Asia/Tokyo', 'Asia/Kolkata', 'America/New_York', 'Australia/Sydney']) {
        await page.emulateTimezone(zone);
        const seen = await page.evaluate(() => {
            const format = (second) => {
                const t = new Date(second * 1000);
                const two = (n) => String(n).padStart(2, '0');
                const day = 'SunMonTueWedThuFriSat'.substr(3 * t.getDay(), 3);
                const month = 'JanFebMarAprMayJunJulAugSepOctNovDec'.substr(3 * t.getMonth(), 3);
                return `%% Generated ${day} ${month} ${two(t.getDate())} ${two(t.getHours())}:${two(t.getMinutes())}:${two(t.getSeconds())} ${t.getFullYear()}`;
            };
            const before = Math.floor(Date.now() / 1000);
            document.getElementById('generate').click();
            const after = Math.floor(Date.now() / 1000);
            const line = document.getElementById('script').textContent.split('\n')[0];
            const year = new Date().getFullYear();
            const summer = new Date().getTimezoneOffset() < Math.max(new Date(year, 0, 1).getTimezoneOffset(),
                new Date(year, 6, 1).getTimezoneOffset());
            const lines = [];
            for (let second = before; second <= after; second++) lines.push(format(second));
            return { line, lines, summer, offset: new Date().getTimezoneOffset() };
        });
        if (seen.summer) inSummerTime++;
        check(seen.lines.includes(seen.line), `in ${zone} (${-seen.offset / 60} h${seen.summer ? ', daylight saving time' : ''}): ${seen.line}`,
            `expected one of ${seen.lines.join(' | ')}`);
    }
    check(inSummerTime > 0, 'one of the zones was on daylight saving time');

    // A cut list: the message and the status, and the script of the first
    // 102 entries.
    const long = `v\n${'1 e\n'.repeat(150)}`;
    await page.$eval('#list', (list, text) => {
        list.value = text;
        list.dispatchEvent(new Event('input'));
    }, long);
    await replace('#name', 'long.txt');
    await page.click('#generate');
    const cut = await state();
    const cutLinux = linuxRun(Buffer.from(long), 'long.txt');
    check(cut.messages === cutLinux.stderr && cut.status === `Exit status ${cutLinux.status}.`,
        `a cut list: "${cut.messages.trim()}", ${cut.status}`, JSON.stringify(cutLinux));
    check(afterHeaderLine(await saved()).equals(afterHeaderLine(cutLinux.stdout)), 'a cut list: its script');
    // No name: the list can't be opened.
    await replace('#name', '');
    await page.click('#generate');
    const unnamed = await state();
    check(unnamed.messages === "Can't open file `'.\n" && unnamed.status === 'Exit status 102.' && unnamed.script === '',
        'no name: the program\'s message', JSON.stringify(unnamed));

    // A file opened with the picker, bytes outside UTF-8 and CR LF kept as
    // the program reads them; its name becomes the name.
    const fileBytes = Buffer.from('pick\r\n3 caf\xe9 cr\xe8me\r\n1 \xff\xfe\r\n', 'latin1');
    const picked = path.join(work, 'picked list.txt');
    fs.writeFileSync(picked, fileBytes);
    await (await page.$('#file')).uploadFile(picked);
    await page.waitForFunction(() => document.getElementById('name').value === 'picked list.txt');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Exit status'));
    const pickedLinux = linuxRun(fileBytes, 'picked list.txt');
    check(afterHeaderLine(await saved()).equals(afterHeaderLine(pickedLinux.stdout)),
        'a file from the picker: its name and its script, byte for byte');

    // A file dropped on the page.
    await page.evaluate(() => {
        const transfer = new DataTransfer();
        transfer.items.add(new File(['w\n4 dropped\n'], 'dropped.txt'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => document.getElementById('name').value === 'dropped.txt');
    await page.waitForFunction(() => document.getElementById('script').textContent.includes('dropped'));
    const dropped = await state();
    check(dropped.script.endsWith('%% with command line: choicegen dropped.txt\nw = \\rr4\nif w < 5 then "dropped;w=6"\n'),
        'a file dropped on the page', dropped.script);

    // Opened from its folder, as an unzipped copy is.
    await page.emulateTimezone('UTC');
    await page.goto(`file://${pageFolder}/index.html`, { waitUntil: 'load' });
    await page.click('#generate');
    const offline = await state();
    check(offline.status === 'Exit status 0: done.' && offline.script.includes('\npick = \\rr6\n'),
        'opened from its folder, it works', JSON.stringify(offline));

    check(elsewhere.length === 0, 'no request beyond the page\'s own files', elsewhere.join('\n'));
    check(problems.length === 0, 'no error in the page', problems.join('\n'));
    if (process.env.CHOICEGEN_SCREENSHOT) {
        await page.setViewport({ width: 1000, height: 1100 });
        await page.screenshot({ path: process.env.CHOICEGEN_SCREENSHOT, fullPage: true });
    }
} finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? 'the page passed' : `${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
