// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, the page served from 127.0.0.1 by a server this test
// starts and stops (and once opened from its folder, as an unzipped copy
// is, and from a name that is no secure context).  The scripts it makes
// are compared byte for byte with the machine's own program's on the same
// list and name; the header's date with the browser's clock, in several
// zones and before 1970.  Then what a user meets: a 200 MB file and a
// 10 MB paste (made here, in a temporary folder), names of folders and
// long names, files that can't be read, drops, bidirectional controls,
// and the page without JavaScript; the page on narrow screens, with
// screenshots of it left in SHOTS_FOLDER (or here) to look at.
// Usage: node page_test.mjs PAGE_FOLDER MODULE.wasm OWN_PROGRAM [SHOTS_FOLDER]
// (npm ci in this folder first).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

// What the test needs, each missing one said in a line of what to do.
const chromium = '/usr/bin/chromium';
if (!fs.existsSync(chromium)) {
    console.log(`FAIL: no ${chromium}: install Debian's chromium (apt-get install chromium)`);
    process.exit(1);
}
let puppeteer;
try {
    ({ default: puppeteer } = await import('puppeteer-core'));
} catch {
    console.log('FAIL: no puppeteer-core here: run npm ci --prefix tests/web first');
    process.exit(1);
}

// axe-core's serious findings; with no axe-core, the import fails the test.
const { seriousFindings } = await import('./axe.mjs');

const [pageFolder, modulePath, linuxProgram, shots = '.'] = process.argv.slice(2).map((argument) => path.resolve(argument));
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
const insecureOrigin = `http://insecure.test:${server.address().port}`;

const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
    args: [
        '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync',
        // A key that scrolls the page (a space out of a text field) must not
        // leave it moving while the next click aims.
        '--disable-smooth-scrolling',
        // Under load a renderer Chromium deems idle may be throttled and a
        // screenshot's frame wait on it without end: keep it at full speed.
        '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
        '--disable-backgrounding-occluded-windows',
        // A name for 127.0.0.1 that is no secure context, as a page served
        // from another machine over http is not.
        '--host-resolver-rules=MAP insecure.test 127.0.0.1',
        // Chromium's sandbox needs a user it can drop privileges from.
        ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
    ],
});
try {
    const page = await browser.newPage();
    const elsewhere = [];
    page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(origin) && !url.startsWith(insecureOrigin) && !url.startsWith('file:') && !url.startsWith('blob:') && !url.startsWith('data:')) {
            elsewhere.push(url);
        }
    });
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const session = await page.createCDPSession();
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

    // Each save the page asks of the browser, as the link it clicks: its
    // name and address; passed on to the browser only when the test says.
    await page.evaluateOnNewDocument(() => {
        window.savesAsked = [];
        window.letSavesThrough = false;
        // The blob behind each address the page makes (its policy lets
        // nothing fetch one).
        window.blobsMade = new Map();
        const makeAddress = URL.createObjectURL;
        URL.createObjectURL = (blob) => {
            const address = makeAddress(blob);
            window.blobsMade.set(address, blob);
            return address;
        };
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function clickOrNote() {
            if (!this.hasAttribute('download')) return click.call(this);
            window.savesAsked.push({ name: this.download, href: this.href });
            return window.letSavesThrough ? click.call(this) : undefined;
        };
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
        kind: document.getElementById('status').className,
        announced: document.querySelector('[role=status]').textContent,
        action: document.getElementById('action')?.textContent ?? '',
        list: document.getElementById('list').value,
        held: document.getElementById('held-row')?.hidden === false ? document.getElementById('held').textContent : '',
        tabStop: document.getElementById('script').tabIndex === 0,
    }));
    const withControl = async (key) => {
        await page.keyboard.down('Control');
        await page.keyboard.press(key);
        await page.keyboard.up('Control');
    };
    // The file the file control names, '' for none.
    const fileControl = () => page.$eval('#file', (input) => (input.files.length > 0 ? input.files[0].name : ''));
    async function replace(selector, text) {
        await page.click(selector, { clickCount: 3 });
        await withControl('a');
        await page.keyboard.press('Backspace');
        await page.keyboard.type(text);
    }
    // Saving.  Chromium drops, without a word, a download a tab starts
    // when it has started about ten in the last second: with Chromium 156
    // here, a save every 95 ms loses every eleventh, one every 115 ms
    // none; a machine's speed and load move a test's pace across that
    // line.  It also lets a tab start one download, then
    // asks the user before each further one until the user presses a
    // key or a mouse button on the page again (its DownloadRequestLimiter;
    // a key pressed here counts).  So what a save is made of is checked
    // where the page makes it, the link it clicks (its name and the bytes
    // of its address), and only a few saves, seconds apart, are real
    // downloads, each after a key pressed on Save.
    async function pressSave({ download }) {
        const asked = await page.evaluate((through) => {
            window.letSavesThrough = through;
            return window.savesAsked.length;
        }, download);
        const begun = downloadsBegun.length;
        await page.focus('#save');
        // Pressed from the keyboard, as a user may: a key goes to the
        // focused button wherever the page's layout has it, where a click
        // aimed at its place can land beside it while the page moves.
        await page.keyboard.press('Enter');
        const link = await page.waitForFunction((count) => window.savesAsked[count], { timeout: 10000 }, asked)
            .then((handle) => handle.jsonValue(), () => null);
        if (link === null) return { link: null, begun };
        const bytes = await page.evaluate(async (address) => {
            const read = new Uint8Array(await window.blobsMade.get(address).arrayBuffer());
            let text = '';
            for (let at = 0; at < read.length; at += 8192) text += String.fromCharCode(...read.subarray(at, at + 8192));
            return text;
        }, link.href);
        return { link: Object.assign(Buffer.from(bytes, 'latin1'), { name: link.name }), begun };
    }
    // What Save asks the browser to save: the link's name and bytes.
    async function saved() {
        const { link } = await pressSave({ download: false });
        return link ?? Object.assign(Buffer.alloc(0), { name: '(the page asked for no save)' });
    }
    // Save as a real download: the file as the browser names and writes
    // it, which must be what the page asked for.  A download that doesn't
    // begin soon after the page's click is told at once, with what the
    // browser did say.
    async function downloaded() {
        const { link, begun } = await pressSave({ download: true });
        const failed = (why) => Object.assign(Buffer.alloc(0), { name: `(${why})` });
        if (link === null) return failed('the page asked for no save');
        let waited = 0;
        for (; downloadsBegun.length === begun && waited < 10000; waited += 20) await new Promise((resolve) => setTimeout(resolve, 20));
        if (downloadsBegun.length === begun) {
            return failed(`the page clicked its link to ${link.name}, and in ${waited} ms Chromium began no download; ${
                ''}it had begun ${begun} in this tab before`);
        }
        const download = downloadsBegun[begun];
        for (let polls = 0; !downloadsEnded.has(download.guid) && polls < 3000; polls++) await new Promise((resolve) => setTimeout(resolve, 20));
        const state = downloadsEnded.get(download.guid) ?? 'still in progress after 60 s';
        if (state !== 'completed') return failed(`download ${state}`);
        const file = fs.readFileSync(path.join(downloads, download.guid));
        if (!file.equals(link) || download.suggestedFilename !== link.name) {
            return failed(`the browser saved ${file.length} bytes as ${download.suggestedFilename}, the page asked for ${link.length} as ${link.name}`);
        }
        return Object.assign(file, { name: download.suggestedFilename });
    }

    // A list typed, generated with the keyboard, saved: the program's
    // script byte for byte (the date line aside, checked below).
    check((await page.$eval('#list-help', (help) => help.textContent)).includes('UTF-8 with LF line ends; a file, as its own bytes'),
        'the page says what typed text and a file go to the program as');
    const typed = 'choix\n2.5 une pomme verte\n1e3 "quoted"; text\n0 zero\n-1 négatif\n  7\tspaced   \n';
    await replace('#list', typed);
    await replace('#name', 'mes listes/fruits.txt');
    await withControl('Enter');
    const expected = linuxRun(Buffer.from(typed), 'mes listes/fruits.txt'.replace('/', '_'));
    const typedScript = await downloaded();
    const wanted = Buffer.concat([
        Buffer.from('%% with command line: choicegen mes listes/fruits.txt\n'),
        afterHeaderLine(afterHeaderLine(expected.stdout)),
    ]);
    check(expected.status === 0, 'the Linux program took the typed list');
    check(afterHeaderLine(typedScript).equals(wanted), 'a typed list: the saved script is the program\'s, byte for byte',
        `${typedScript.name}: ${afterHeaderLine(typedScript)}\n---\n${wanted}`);
    const shown = await state();
    check(shown.script === typedScript.toString(), 'the script shown is the one saved');
    check(shown.status === 'Exit status 0: done.' && shown.messages === '', 'status 0, no message', JSON.stringify(shown));
    await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    check(shown.tabStop, 'a script to read is a tab stop');
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('action').textContent.startsWith('Cop'));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(copied === typedScript.toString(), 'the copy button copies the script');
    check((await state()).status === shown.status, 'copying leaves the status as it was');
    // axe-core finds nothing serious in the states the test reaches, each
    // kind once: here, and as marked below.
    const accessible = async (what) => {
        const findings = await seriousFindings(page);
        check(findings.length === 0, `${what}: no serious axe-core finding`, findings.join('\n'));
    };
    await accessible('a typed list, copied');
    // Ctrl+Enter runs the program from anywhere in the page, and presses
    // no button.
    for (const selector of ['#script', '#save', '#copy']) {
        await page.focus(selector);
        await page.$eval('#status', (status) => {
            status.textContent = '';
        });
        await page.$eval('#action', (action) => {
            action.textContent = '';
        });
        const begun = downloadsBegun.length;
        await withControl('Enter');
        const after = await state();
        check(after.status === 'Exit status 0: done.' && after.action === '' && downloadsBegun.length === begun,
            `Ctrl+Enter from ${selector}: a run, and nothing else`, JSON.stringify({ ...after, downloads: downloadsBegun.length - begun }));
    }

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
    // Clocks around and before 1970, as Linux shows them.
    for (const [zone, now, line] of [
        ['UTC', -1, 'Wed Dec 31 23:59:59 1969'], ['UTC', -1000, 'Wed Dec 31 23:59:59 1969'],
        ['UTC', -1500, 'Wed Dec 31 23:59:58 1969'], ['UTC', 0, 'Thu Jan 01 00:00:00 1970'],
        ['UTC', 999, 'Thu Jan 01 00:00:00 1970'], ['Asia/Tokyo', -1000, 'Thu Jan 01 08:59:59 1970'],
        ['UTC', -1577923200000, 'Thu Jan 01 00:00:00 1920'],
    ]) {
        await page.emulateTimezone(zone);
        const seen = await page.evaluate((at) => {
            const realNow = Date.now;
            Date.now = () => at;
            document.getElementById('generate').click();
            Date.now = realNow;
            return document.getElementById('script').textContent.split('\n')[0];
        }, now);
        check(seen === `%% Generated ${line}`, `a clock at ${now} ms in ${zone}: ${seen}`);
    }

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
    check(cut.messages === cutLinux.stderr && cut.status === 'Exit status 103: the script holds the first 102 entries.' &&
        cutLinux.status === 103 && cut.kind === 'cut', `a cut list, not shown as a failure: "${cut.messages.trim()}", ${cut.status}`,
        JSON.stringify({ cut, cutLinux }));
    check(afterHeaderLine(await saved()).equals(afterHeaderLine(cutLinux.stdout)), 'a cut list: its script');
    // No name: the list can't be opened.
    await replace('#name', '');
    await page.click('#generate');
    const unnamed = await state();
    check(unnamed.messages === "Can't open file `'.\n" && unnamed.status === 'Exit status 102.' && unnamed.script === '',
        'no name: the program\'s message', JSON.stringify(unnamed));
    check(unnamed.announced.includes("Can't open file `'."), 'the status announced says why', unnamed.announced);
    check(!unnamed.tabStop, 'an empty script is no tab stop');
    await accessible('a list that can\'t be opened');
    // Names of folders: Linux can't open them either.
    for (const name of ['..', '.', 'a/.', 'a/..', 'a/', '/']) {
        await replace('#name', name);
        await page.click('#generate');
        const folder = fs.mkdtempSync(path.join(work, 'linux-'));
        fs.mkdirSync(path.join(folder, 'a'));
        const run = spawnSync(linuxProgram, [name], { cwd: folder, argv0: 'choicegen' });
        const seen = await state();
        check(run.status === 102 && seen.status === 'Exit status 102.' && seen.messages === run.stderr.toString(),
            `the name ${name}: ${seen.messages.trim()}`, JSON.stringify(seen));
    }
    // Bidirectional controls: shown as their codes, saved as they are.
    const turned = 'b\n1 gift.\u202etxt.exe\n';
    await replace('#list', turned);
    await replace('#name', 'turn\u202eed.txt');
    await page.click('#generate');
    const turnedScript = (await state()).script;
    const turnedLinux = linuxRun(Buffer.from(turned), 'turn\u202eed.txt');
    check(!/[\u202a-\u202e\u2066-\u2069]/.test(turnedScript) && turnedScript.includes('gift.[U+202E]txt.exe') &&
        turnedScript.includes('turn[U+202E]ed.txt'), 'bidirectional controls are shown as their codes', turnedScript);
    check(afterHeaderLine(await saved()).equals(afterHeaderLine(turnedLinux.stdout)), 'bidirectional controls are saved as they are');
    const nameNote = await page.$eval('#name-help', (help) => help.textContent);
    check(nameNote.includes('U+202E'), 'the name field\'s note names the control in it', nameNote);

    // A file's bytes shown as the program reads them: a byte-order mark, a
    // lone CR, a zero byte, a byte not UTF-8 and the end-of-file mark as
    // codes, a CR LF as a line end.
    const codedBytes = Buffer.from('\xef\xbb\xbfpick\r\n3 one\rtwo\r\n1 nul\0here\r\n2 caf\xe9\r\n1 end\x1amore\r\n', 'latin1');
    fs.writeFileSync(path.join(work, 'codes.txt'), codedBytes);
    await (await page.$('#file')).uploadFile(path.join(work, 'codes.txt'));
    await page.waitForFunction(() => document.getElementById('name').value === 'codes.txt');
    const coded = await state();
    check(coded.list === '[U+FEFF]pick\n3 one[U+000D]two\n1 nul[U+0000]here\n2 caf[0xE9]\n1 end[U+001A]more\n',
        'a file\'s byte-order mark, lone CR, zero byte, byte not UTF-8 and end-of-file mark shown as codes', coded.list);
    check(['U+FEFF: a byte-order mark', 'U+000D: a carriage return that ends no line', 'U+001A: the end-of-file mark', 'U+0000',
        '0x and two digits: a byte that is not UTF-8'].every((meaning) => coded.held.includes(meaning)), 'the codes told', coded.held);
    check(['[U+FEFF]pick = \\rr7', '"one[U+000D]two;', '"nul[U+0000]here;', '"caf[0xE9];'].every((part) => coded.script.includes(part)),
        'the script shows them as codes too', coded.script);
    check(await page.$eval('#copy', (copy) => copy.disabled) && coded.action.includes('not UTF-8') && coded.action.includes('Save'),
        'a script not UTF-8: no Copy, and a word to save it', coded.action);
    await accessible('a file held, shown with codes, with a warning');
    check(afterHeaderLine(await saved()).equals(afterHeaderLine(linuxRun(codedBytes, 'codes.txt').stdout)), 'such a file: its script');
    // As typed text: what changes, said, and the script of what it became.
    await page.click('#edit');
    const codedTyped = await state();
    await page.click('#generate');
    const becameBytes = Buffer.from('\ufeffpick\n3 one\ntwo\n1 nul\0here\n2 caf\ufffd\n1 end\x1amore\n');
    check(codedTyped.action.includes('1 carriage return that ended no line ends one now') &&
        codedTyped.action.includes('1 byte that was not UTF-8 is U+FFFD') &&
        afterHeaderLine(await saved()).equals(afterHeaderLine(linuxRun(becameBytes, 'codes.txt').stdout)),
        'such a file made typed text: the changes said, the script of what it became', codedTyped.action);
    // A script the clipboard carries, odd as it is, is copied as it is.
    const oddText = '\ufeffv\n1 a\rb \u202eturned\n';
    fs.writeFileSync(path.join(work, 'odd.txt'), oddText);
    await (await page.$('#file')).uploadFile(path.join(work, 'odd.txt'));
    await page.waitForFunction(() => document.getElementById('name').value === 'odd.txt');
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('action').textContent.startsWith('Cop'));
    const oddCopied = await page.evaluate(() => navigator.clipboard.readText());
    check(oddCopied === (await saved()).toString(), 'a script with a byte-order mark, a lone CR and a control: copied as it is',
        JSON.stringify(oddCopied));
    // A name with a line end and a CR, which a text field drops: shown as
    // codes, run as it is.
    const linesName = 'two\nlines\r.txt';
    fs.writeFileSync(path.join(work, linesName), 'n\n1 named\n');
    await (await page.$('#file')).uploadFile(path.join(work, linesName));
    await page.waitForFunction(() => document.getElementById('name').value === 'two[U+000A]lines[U+000D].txt');
    check(afterHeaderLine(await saved()).equals(afterHeaderLine(linuxRun(Buffer.from('n\n1 named\n'), linesName).stdout)) &&
        (await page.$eval('#name-help', (help) => help.textContent)).includes('U+000D: a carriage return'),
        'a picked name with a line end and a CR: its header as the program writes it, the codes told');
    // The name a script is saved under: letters, digits, spaces and a few
    // signs kept, others _, no dot or space at either end, no Windows
    // device's name, the list's own extension replaced.
    for (const [name, savedAs] of [
        ['a"b.txt', 'a_b.script.txt'], ['a:b*c?d<e>f|g\\h.txt', 'a_b_c_d_e_f_g_h.script.txt'], ['tab\there.txt', 'tab_here.script.txt'],
        ['~tilde.txt', '_tilde.script.txt'], [' .txt', 'list.script.txt'], ['...', 'list.script.txt'], ['.hidden', 'list.script.txt'],
        ['con.txt', '_con.script.txt'], ['x\u202ey.txt', 'x_y.script.txt'], ['é ß 日本.txt', 'é ß 日本.script.txt'],
        ['  two  spaces .txt', 'two  spaces.script.txt'], ['trail..txt', 'trail.script.txt'], ['a%20b{1}.txt', 'a%20b{1}.script.txt'],
    ]) {
        await page.$eval('#name', (field, given) => {
            field.value = given;
            field.dispatchEvent(new Event('input'));
        }, name);
        await page.click('#generate');
        const file = await saved();
        const said = (await state()).action;
        check(file.name === savedAs && said.startsWith(`Saved as ${savedAs}`), `the name ${JSON.stringify(name)}: saved as ${file.name}`, said);
    }

    // A file opened with the picker, bytes outside UTF-8 and CR LF kept as
    // the program reads them; its name becomes the name.
    const fileBytes = Buffer.from('pick\r\n3 caf\xe9 cr\xe8me\r\n1 \xff\xfe\r\n', 'latin1');
    const picked = path.join(work, 'picked list.txt');
    fs.writeFileSync(picked, fileBytes);
    await (await page.$('#file')).uploadFile(picked);
    // The name is set and the run made in one go.
    await page.waitForFunction(() => document.getElementById('name').value === 'picked list.txt');
    const pickedLinux = linuxRun(fileBytes, 'picked list.txt');
    const pickedScript = await downloaded();
    check(afterHeaderLine(pickedScript).equals(afterHeaderLine(pickedLinux.stdout)),
        'a file from the picker: its name and its script, byte for byte', `${pickedScript.name}: ${pickedScript}`);
    check(await fileControl() === 'picked list.txt', 'the file control names the file open', await fileControl());
    // A paste over it changes nothing, and says so.
    await page.evaluate(() => navigator.clipboard.writeText('pasted\n1 over\n'));
    await page.click('#list');
    await withControl('v');
    const pastedOver = await state();
    check(pastedOver.action.startsWith('Nothing pasted: the text area shows the file picked list.txt') &&
        !pastedOver.list.includes('over'), 'a paste over an open file: nothing pasted, and the page says so', pastedOver.action);
    // A key typed in the text area doesn't make the file typed text (its
    // bytes outside UTF-8 would change): that takes the button.
    await page.click('#list');
    await page.keyboard.type(' ');
    const typedOverNote = (await state()).action;
    await page.click('#generate');
    const overTyped = await saved();
    check(afterHeaderLine(overTyped).equals(afterHeaderLine(pickedLinux.stdout)) && typedOverNote.startsWith('Nothing typed: '),
        'a key typed over an open file: still the file\'s bytes, and the page says why', `${overTyped.name}: ${overTyped}; ${typedOverNote}`);
    // Picked again once changed, through the file chooser as a user picks
    // it: the new bytes.
    fs.writeFileSync(picked, 'again\n1 changed\n');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#file')]);
    await chooser.accept([picked]);
    await page.waitForFunction(() => document.getElementById('script').textContent.includes('changed'), { timeout: 10000 }).catch(() => {});
    check((await state()).script.includes('again = \\rr1') && await fileControl() === 'picked list.txt',
        'the same file picked again, changed: its new script, the file control naming it');
    // Back to the typed text the files stood for (the last typed, before
    // odd.txt), its name too.
    await page.click('#back');
    const typedBack = await state();
    check(typedBack.list === becameBytes.toString() && typedBack.held === '' && await page.$eval('#name', (name) => name.value) === 'codes.txt' &&
        typedBack.script.includes('"nul[U+0000]here;') && await fileControl() === '', 'back from open files to the typed text, its name and script',
        JSON.stringify(typedBack));
    await (await page.$('#file')).uploadFile(picked);
    await page.waitForFunction(() => document.getElementById('name').value === 'picked list.txt');
    // Typed text again, by the button.
    await page.click('#edit');
    await page.keyboard.type('x');
    const typedAgain = await state();
    check(typedAgain.held === '' && typedAgain.list.endsWith('x') && await fileControl() === '',
        'the button makes the text area typed text, with no file named', JSON.stringify(typedAgain));

    // A file that can't be read (here a folder, as one dropped is): the
    // page says so, and the last script goes.
    await (await page.$('#file')).uploadFile(work);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Could not read'), { timeout: 10000 })
        .catch(() => {});
    const unreadable = await state();
    check(unreadable.status.startsWith('Could not read') && unreadable.script === '' &&
        await page.$eval('#save', (button) => button.disabled), 'a file that can\'t be read: the page says so', JSON.stringify(unreadable));

    // A file of 200 MB: held as its first bytes, a little of it shown, and
    // the script Linux writes.
    const big = path.join(work, 'big.txt');
    const bigStart = Buffer.from(`big\n${'2 a line of the big file\n'.repeat(200)}`);
    fs.writeFileSync(big, bigStart);
    fs.appendFileSync(big, Buffer.alloc(200 * 2 ** 20 - bigStart.length, '7 filler\n'));
    const bigStarted = Date.now();
    await (await page.$('#file')).uploadFile(big);
    // A page that chokes on it never gets there: a bound on the wait, no
    // timing checked.
    await page.waitForFunction(() => document.getElementById('name').value === 'big.txt', { timeout: 120000 }).catch(() => {});
    const bigSeen = await state();
    console.log(`a 200 MB file opened and run in ${Date.now() - bigStarted} ms`);
    const bigLinux = spawnSync(linuxProgram, ['big.txt'], { cwd: work, argv0: 'choicegen', env: { TZ: 'UTC' } });
    check(bigSeen.list.length <= 16384 && bigSeen.held.includes('200.0 MiB'), 'a 200 MB file: its first bytes shown, and its size',
        `${bigSeen.list.length} characters shown; ${bigSeen.held}`);
    const bigScript = await downloaded();
    check(afterHeaderLine(bigScript).equals(afterHeaderLine(bigLinux.stdout)) && bigLinux.status === 103, 'a 200 MB file: its script',
        bigScript.name);
    fs.rmSync(big);
    // A long paste goes where the caret was (here over a selection), and
    // Ctrl+Z gives back the text as it was.
    await page.click('#edit');
    const aroundPaste = 'around\n1 before\n1 selected\n1 after\n';
    await page.$eval('#list', (list, text) => {
        list.value = text;
        list.setSelectionRange(text.indexOf('1 selected'), text.indexOf('1 after'));
    }, aroundPaste);
    const longPaste = '2 pasted\r\n'.repeat(2000);
    await page.evaluate((text) => navigator.clipboard.writeText(text), longPaste);
    await page.focus('#list');
    await withControl('v');
    const withPaste = await page.evaluate(() => new TextDecoder().decode(held.bytes));
    check(withPaste === `around\n1 before\n${longPaste.replace(/\r\n/g, '\n')}1 after\n`, 'a long paste goes where the caret was',
        withPaste.slice(0, 80));
    await withControl('z');
    const undone = await state();
    const selection = await page.$eval('#list', (list) => [list.selectionStart, list.selectionEnd]);
    check(undone.list === aroundPaste && undone.held === '' && selection.join() === [aroundPaste.indexOf('1 selected'), aroundPaste.indexOf('1 after')].join(),
        'Ctrl+Z after a long paste: the text and the selection as they were', JSON.stringify({ ...undone, selection }));
    // A long paste: held as its bytes too, with LF line ends.
    const pasted = `paste\r\n${'3 pasted line\r\n'.repeat(200)}${'x'.repeat(10 * 2 ** 20)}\n`;
    await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
    await replace('#list', '');
    await withControl('v');
    await page.click('#generate');
    const pasteSeen = await state();
    const pasteLinux = linuxRun(Buffer.from(pasted.replace(/\r\n/g, '\n')), 'big.txt');
    check(pasteSeen.list.length <= 16384 && pasteSeen.held.startsWith('Pasted text'), 'a 10 MB paste: held, a little of it shown',
        `${pasteSeen.list.length} characters shown; ${pasteSeen.held}`);
    check(afterHeaderLine(await saved()).equals(afterHeaderLine(pasteLinux.stdout)), 'a 10 MB paste: its script, LF line ends');

    // A name longer than the browser keeps for a download: saved under a
    // shorter one, which the page tells.
    const longName = `${'n'.repeat(236)}.txt`;
    fs.writeFileSync(path.join(work, longName), 'long\n1 named\n');
    await (await page.$('#file')).uploadFile(path.join(work, longName));
    await page.waitForFunction((name) => document.getElementById('name').value === name, {}, longName);
    const longSaved = await downloaded();
    const longSeen = await state();
    check(longSaved.length > 0 && Buffer.byteLength(longSaved.name) <= 200 && longSaved.name.endsWith('.script.txt') &&
        longSeen.action.includes(longSaved.name) && longSeen.action.includes('cut'),
        'a name of 240 bytes: saved under a shorter one, told', `${longSaved.name}: ${longSeen.action}`);

    // A file dropped on the page.
    await page.evaluate(() => {
        const transfer = new DataTransfer();
        transfer.items.add(new File(['w\n4 dropped\n'], 'dropped.txt'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => document.getElementById('name').value === 'dropped.txt');
    await page.waitForFunction(() => document.getElementById('script').textContent.includes('dropped'));
    const dropped = await state();
    check(dropped.script.endsWith('%% with command line: choicegen dropped.txt\nw = \\rr4\nif w < 5 then "dropped;w=6"\n') &&
        await fileControl() === 'dropped.txt', 'a file dropped on the page, named by the file control', dropped.script);
    // Two files opened in quick succession, the first read ending last:
    // the last opened is the list.
    await page.evaluate(() => {
        const read = Blob.prototype.arrayBuffer;
        Blob.prototype.arrayBuffer = function slowRead() {
            Blob.prototype.arrayBuffer = read;
            // Ends the read, and waits for the page to have taken it.
            return new Promise((resolve) => {
                window.endFirstRead = () => read.call(this).then((buffer) => {
                    resolve(buffer);
                    return new Promise((taken) => setTimeout(taken, 0));
                });
            });
        };
        for (const [text, name] of [['one\n1 opened first\n', 'slow.txt'], ['x', 'one byte.txt']]) {
            const transfer = new DataTransfer();
            transfer.items.add(new File([text], name));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }
    });
    await page.waitForFunction(() => document.getElementById('name').value === 'one byte.txt');
    await page.evaluate(() => window.endFirstRead());
    const lastOpened = await state();
    check(lastOpened.list === 'x' && await page.$eval('#name', (name) => name.value) === 'one byte.txt' &&
        await fileControl() === 'one byte.txt', 'two files opened at once, the first read ending last: the last one opened',
        JSON.stringify(lastOpened));
    check(lastOpened.held.startsWith('The file one byte.txt, 1 byte.'), 'a file of 1 byte', lastOpened.held);
    // Dropped as a user drops them: a file, a folder (which can't be
    // read), and text on the text area, which goes in as typed.
    // The middle of what is seen of the element: a drop outside the
    // window would never end.
    const pointOf = async (selector) => page.$eval(selector, (target) => {
        target.scrollIntoView({ block: 'nearest' });
        const box = target.getBoundingClientRect();
        const top = Math.max(box.top, 0);
        return { x: box.left + box.width / 2, y: (top + Math.min(box.bottom, window.innerHeight)) / 2 };
    });
    async function drop(selector, data) {
        const point = await pointOf(selector);
        for (const step of ['dragEnter', 'dragOver', 'drop']) await page.mouse[step](point, { dragOperationsMask: 1, ...data });
    }
    const realDrop = path.join(work, 'really dropped.txt');
    fs.writeFileSync(realDrop, 'r\n5 really dropped\n');
    await drop('main', { items: [], files: [realDrop] });
    await page.waitForFunction(() => document.getElementById('name').value === 'really dropped.txt');
    check((await state()).script.endsWith('r = \\rr5\nif r < 6 then "really dropped;r=7"\n'), 'a file dropped on the page');
    const aFolder = path.join(work, 'a folder');
    fs.mkdirSync(aFolder);
    await drop('main', { items: [], files: [aFolder] });
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Could not read'), { timeout: 10000 })
        .catch(() => {});
    const droppedFolder = await state();
    check(droppedFolder.status.startsWith('Could not read a folder') && droppedFolder.script === '',
        'a folder dropped: the page says so, and no script stands for it', JSON.stringify(droppedFolder));
    await accessible('a file that can\'t be read');
    await page.click('#edit');
    await page.$eval('#list', (list) => {
        list.value = '';
    });
    await drop('#list', { items: [{ mimeType: 'text/plain', data: 'dropped\n2 words' }] });
    check((await state()).list === 'dropped\n2 words', 'text dropped on the text area goes in', (await state()).list);
    // Two dropped: the first, and the page says so.
    await page.evaluate(() => {
        const transfer = new DataTransfer();
        transfer.items.add(new File(['one\n1 first\n'], 'first.txt'));
        transfer.items.add(new File(['two\n1 second\n'], 'second.txt'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => document.getElementById('name').value === 'first.txt');
    check((await state()).action === '2 files dropped: the first, first.txt, is open.', 'two files dropped: the page says which it took',
        (await state()).action);
    // Text dragged onto the text area is the browser's to drop; a file
    // dragged anywhere, the page's.
    const cancelled = await page.evaluate(() => ['text/plain', 'Files'].map((kind) => {
        const transfer = new DataTransfer();
        if (kind === 'Files') transfer.items.add(new File(['x'], 'x.txt'));
        else transfer.setData(kind, 'dragged text');
        const over = new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true });
        document.getElementById('list').dispatchEvent(over);
        return over.defaultPrevented;
    }));
    check(cancelled[0] === false && cancelled[1] === true, 'dragged text is left to the text area, a file taken by the page',
        JSON.stringify(cancelled));

    // What keeps the page usable: a file button big enough to hit, the
    // keys not offered on a touch screen, a message without JavaScript.
    const fileButton = await page.$eval('#file', (input) => input.getBoundingClientRect().height);
    check(fileButton >= 24, `the file button is ${fileButton} px high`);
    const keysShown = () => page.$eval('.keys', (keys) => getComputedStyle(keys).display !== 'none');
    check(await keysShown(), 'Ctrl+Enter is offered with a keyboard');
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    check(!await keysShown(), 'Ctrl+Enter is not offered on a touch screen');
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: false });
    // The page reflows, with no sideways scrolling, on a phone 320 px wide,
    // in a window of 1280 px zoomed to 400 %, and 412 px wide with a
    // default font of 24 px; here with a long file name and a long word.
    await page.evaluate(() => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([`wide\n1 ${'w'.repeat(120)}\n`], `${'n'.repeat(120)}.txt`));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => document.getElementById('script').textContent.includes('wide = '));
    for (const { width, height, zoom, font, shot } of [
        { width: 320, height: 640, zoom: 1, font: 16, shot: 'page-320px.png' },
        { width: 320, height: 256, zoom: 4, font: 16, shot: 'page-1280px-at-400-percent.png' },
        { width: 412, height: 915, zoom: 1, font: 24, shot: 'page-412px-24px-font.png' },
    ]) {
        await session.send('Page.setFontSizes', { fontSizes: { standard: font, fixed: Math.round((font * 13) / 16) } });
        await page.setViewport({ width, height, deviceScaleFactor: zoom });
        const wide = await page.evaluate(() => {
            const { scrollWidth, clientWidth } = document.documentElement;
            const past = [...document.querySelectorAll('body *')].filter((part) => part.getBoundingClientRect().right > clientWidth + 0.5);
            return { scrollWidth, clientWidth, past: past.map((part) => part.id || part.tagName).join(' ') };
        });
        check(wide.scrollWidth <= wide.clientWidth, `${width} CSS px wide${zoom > 1 ? ` (${width * zoom} px at ${zoom * 100} %)` : ''}${
            font !== 16 ? `, a default font of ${font} px` : ''}: no sideways scrolling`, JSON.stringify(wide));
        await accessible(`${width} CSS px wide, zoom ${zoom}, font ${font} px`);
        await page.screenshot({ path: path.join(shots, shot), fullPage: zoom === 1 });
    }
    await session.send('Page.setFontSizes', { fontSizes: { standard: 16, fixed: 13 } });
    await page.setViewport({ width: 1000, height: 1100 });
    await page.screenshot({ path: path.join(shots, 'page-1000px.png'), fullPage: true });
    await page.setViewport({ width: 800, height: 600 });

    const policy = await page.$eval('meta[http-equiv=Content-Security-Policy]', (meta) => meta.content);
    check(/base-uri 'none'/.test(policy) && /form-action 'none'/.test(policy), 'the page\'s policy: no base, no form sent', policy);

    // Opened from its folder, as an unzipped copy is.
    await page.emulateTimezone('UTC');
    await page.goto(`file://${pageFolder}/index.html`, { waitUntil: 'load' });
    await page.click('#generate');
    const offline = await state();
    check(offline.status === 'Exit status 0: done.' && offline.script.includes('\npick = \\rr6\n'),
        'opened from its folder, it works', JSON.stringify(offline));

    // From an address that is no secure context: no clipboard, no Copy.
    await page.goto(`${insecureOrigin}/`, { waitUntil: 'load' });
    await page.click('#generate');
    const insecure = await state();
    check(insecure.status === 'Exit status 0: done.' && !await page.$eval('#copy', (button) => button.checkVisibility()) &&
        !await page.evaluate(() => window.isSecureContext), 'served over plain http elsewhere: it works, without Copy',
        JSON.stringify(insecure));
    await accessible('without Copy');

    // Without JavaScript: it says so, and Generate does nothing.
    const noScript = await browser.newPage();
    await noScript.setJavaScriptEnabled(false);
    await noScript.goto(`${origin}/`, { waitUntil: 'load' });
    const withoutScript = await noScript.evaluate(() => ({
        said: document.querySelector('noscript') !== null && document.body.innerText.includes('JavaScript'),
        generate: document.getElementById('generate').disabled,
    }));
    check(withoutScript.said && withoutScript.generate, 'without JavaScript: a message, and Generate off', JSON.stringify(withoutScript));
    await noScript.close();

    check(elsewhere.length === 0, 'no request beyond the page\'s own files', elsewhere.join('\n'));
    check(problems.length === 0, 'no error in the page', problems.join('\n'));
} finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? 'the page passed' : `${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
