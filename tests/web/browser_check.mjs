// Drives the built playground in a headless Chromium: its loading state and
// what it fetches at load, a specification typed and converted after a
// pause or at Ctrl+Enter, examples (and Ctrl+Z after one), the status words
// and the marked line of each outcome, the plain words of the stops, the
// first elements and why their box is empty, downloads with their names and
// the .ari note, copying, reload, a share link opened in a fresh context,
// the phone size, both colour schemes under an accessibility check, the
// compressed answers of the server, and screenshots at desktop and phone
// size.
//
// The verdict on well-definedness: its class, the proof shown and the JSON
// downloaded against the native prover, on the examples, on specifications
// written by hand and on a sample of the prover's corpora; a newer text's
// verdict in place of one still being proved; and the prover fetched only
// once a specification is accepted.
//
// Usage: node browser_check.mjs SITE_DIR EXAMPLES_DIR CASES_DIR ARTIFACT_DIR TRS2ARI TRSPROVE STREAM2TRS
//   [SPEC_DIR...] (specifications by hand) -- CORPUS_DIR...
// The browser is the first chromium (or chromium-browser) on PATH, unless
// STREAM2TRS_CHROMIUM names one.
import { accessSync, constants, existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { delimiter, join, resolve } from 'node:path';
import { execFileSync, spawnSync } from 'node:child_process';
import { get } from 'node:http';
import { createRequire } from 'node:module';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const [site, examples, cases, artifacts, trs2ari, trsprove, stream2trs, ...rest] = process.argv.slice(2)
  .map((p) => (p === '--' ? p : resolve(p)));
const sourceDirs = rest.includes('--') ? rest.slice(0, rest.indexOf('--')) : rest;
const corpora = rest.includes('--') ? rest.slice(rest.indexOf('--') + 1) : [];
const { serve } = await import(new URL('../../web/serve.mjs', import.meta.url).href);
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

function browserOnPath() {
  if (process.env.STREAM2TRS_CHROMIUM) return process.env.STREAM2TRS_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH (set STREAM2TRS_CHROMIUM to the browser)');
}

const failures = [];
function expect(what, got, want) {
  const same = typeof want === 'object' ? JSON.stringify(got) === JSON.stringify(want) : got === want;
  if (!same) failures.push(`${what}:\n  got  ${JSON.stringify(got)}\n  want ${JSON.stringify(want)}`);
}
const text = (file) => readFileSync(file, 'utf8');
const first = (f) => Array.from({ length: 20 }, (_, k) => f(k)).join(' ');
const ones = (k) => k.toString(2).split('').filter((c) => c === '1').length;

// Without these the browser keeps trying to reach hosts that a closed
// network refuses. As root it starts only without its sandbox.
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: browserOnPath(), headless: true, args });
// The server sends the compressed copy a client accepts, and says that the
// answer depends on it.
async function fetched(path, encoding) {
  return new Promise((done, failed) => {
    get(`${address}${path}`, { headers: encoding ? { 'accept-encoding': encoding } : {} }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', failed);
  });
}
for (const file of readdirSync(site).filter((f) => existsSync(join(site, `${f}.br`)))) {
  const plain = readFileSync(join(site, file));
  for (const [encoding, sent, decode] of [
    ['br, gzip', 'br', brotliDecompressSync], ['gzip', 'gzip', gunzipSync],
    ['identity', undefined, (b) => b], [null, undefined, (b) => b]]) {
    const { headers, body } = await fetched(file, encoding);
    expect(`${file} asked with ${encoding}: encoding`, headers['content-encoding'], sent);
    expect(`${file} asked with ${encoding}: vary`, headers.vary, 'Accept-Encoding');
    expect(`${file} asked with ${encoding}: bytes`, Buffer.compare(decode(body), plain), 0);
  }
}

const newPage = async (context) => {
  const page = await context.newPage();
  page.on('pageerror', (error) => failures.push(`error on the page: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
  return page;
};
const grant = (context) => context.grantPermissions(['clipboard-read', 'clipboard-write'],
  { origin: address.slice(0, -1) });
const zipSystem = text(join(examples, 'zip.trs'));

try {
  // Loading: the status says so until the converter is here, and trs2ari is
  // not fetched until a system is accepted.
  const fresh = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const loading = await newPage(fresh);
  const requested = [];
  loading.on('request', (request) => requested.push(new URL(request.url()).pathname));
  let release;
  const held = new Promise((done) => { release = done; });
  await loading.route('**/stream2trs.wasm', async (route) => { await held; await route.continue(); });
  await loading.goto(address);
  await loading.waitForFunction(() => document.getElementById('status').textContent.includes('Loading'));
  expect('loading: status class', await loading.$eval('#status', (e) => e.className), 'loading');
  release();
  await loading.waitForSelector('body[data-ready="true"]');
  expect('loaded: status', await loading.$eval('#status', (e) => e.textContent),
    '○ Ready: write a specification or choose an example.');
  expect('loaded: first elements say why they are empty', await loading.$eval('#prefix', (e) => e.textContent),
    'Nothing converted yet: write a specification or choose an example.');
  expect('first visit: a placeholder in the empty text', await loading.$eval('#spec',
    (area) => area.value === '' && area.placeholder.includes('ones = :(1,ones)')), true);
  expect('trs2ari not fetched at load', requested.filter((p) => p.startsWith('/trs2ari')), []);
  const proverFiles = () => requested.filter((p) => /^\/(trsprove|prover|prove_worker)/.test(p)).sort();
  // A rejected specification fetches no prover either.
  await loading.fill('#spec', 'f = g\n');
  await loading.click('#convert');
  await loading.waitForFunction(() => document.getElementById('status').className === 'rejected');
  expect('the prover not fetched before an accepted result', proverFiles(), []);
  await loading.selectOption('#example', 'zip');
  await loading.waitForSelector('body[data-ari]', { state: 'attached' });
  expect('trs2ari fetched once a system is accepted', requested.filter((p) => p.startsWith('/trs2ari')),
    ['/trs2ari.js', '/trs2ari.wasm']);
  await loading.waitForFunction(() => document.body.dataset.verdict === document.body.dataset.conversions);
  expect('the prover fetched once a system is accepted', proverFiles(),
    ['/prove_worker.js', '/prover.js', '/trsprove.js', '/trsprove.wasm']);
  await fresh.close();

  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
  await grant(context);
  const page = await newPage(context);
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]');

  const shown = (id) => page.$eval(`#${id}`, (element) => element.textContent);
  const conversions = async () => Number(await page.$eval('body', (b) => b.dataset.conversions ?? '0'));
  // Waits until the newest conversion is shown with its first elements, and
  // the elements named in `want` (by id) show the texts given there. Until
  // then the page may show the conversion of an older text, such as one
  // that the debounce started while the text was still changing. When that
  // never happens the step fails, and its checks show what came instead.
  const showing = async (what, want) => {
    try {
      await page.waitForFunction((texts) => {
        const { conversions: done, prefixes } = document.body.dataset;
        return done !== undefined && prefixes === done && Object.entries(texts)
          .every(([id, wanted]) => document.getElementById(id).textContent === wanted);
      }, want, { timeout: 20000 });
    } catch (error) {
      failures.push(`${what}: the page never showed ${JSON.stringify(want)} (${error.message.split('\n')[0]})`);
    }
  };

  // Typed at the keyboard, without a terminator line or a last line feed:
  // converted once the typing pauses, with both added and said so. The
  // page notes when each character arrived, to tell the pauses in which
  // the debounce may end.
  const zipSpec = text(join(examples, 'zip.spec')).replace(/\n\*\n$/, '');
  await page.evaluate(() => {
    window.typedAt = [];
    document.getElementById('spec').addEventListener('input', () => window.typedAt.push(performance.now()));
  });
  const atLoad = await conversions();
  await page.click('#spec');
  await page.keyboard.type(zipSpec);
  await showing('zip', { output: zipSystem });
  expect('zip: output', await shown('output'), zipSystem);
  expect('zip: status', await shown('status'), '✓ Accepted: 4 equations, 10 rules');
  expect('zip: status class', await page.$eval('#status', (e) => e.className), 'accepted');
  expect('zip: exit status', await shown('exit-status'), 'Exit status 0');
  expect('zip: no line marked', await page.$$eval('#gutter .failing', (m) => m.length), 0);
  expect('zip: line numbers', await page.$$eval('#gutter div', (m) => m.map((n) => n.textContent).join()),
    '1,2,3,4');
  expect('zip: terminator note shown', await page.isVisible('#terminator-note'), true);
  expect('zip: first elements', await shown('prefix'),
    [`zeros: ${first(() => 0)}`, `ones: ${first(() => 1)}`, `mix: ${first((k) => k % 2)}`].join('\n'));
  // The page converts 300 ms after the text last changed: typing converts
  // once at its end, and once more at most for each pause in it that long
  // (counted from 250 ms, for the timers' grain), never once a key.
  const typed = await conversions() - atLoad;
  const typedAt = await page.evaluate(() => window.typedAt);
  const pauses = typedAt.filter((t, k) => k > 0 && t - typedAt[k - 1] >= 250).length;
  expect('zip: a change for each character typed', typedAt.length, zipSpec.length);
  if (typed < 1 || typed > pauses + 1) {
    failures.push(`typing ${zipSpec.length} characters with ${pauses} pauses converted ${typed} times`);
  }

  // An example from the list, with its own terminator.
  const morseSystem = text(join(examples, 'thue_morse.trs'));
  await page.selectOption('#example', 'thue_morse');
  await showing('thue_morse', { output: morseSystem });
  expect('thue_morse: output', await shown('output'), morseSystem);
  expect('thue_morse: terminator note hidden', await page.isVisible('#terminator-note'), false);
  expect('thue_morse: first elements', await shown('prefix'), `morse: ${first((k) => ones(k) % 2)}`);
  const conversionMs = Number(await page.$eval('body', (b) => b.dataset.lastConversionMs));
  const medianMs = await page.evaluate(async (input) => {
    const { convert } = await import('./converter.js');
    const times = [];
    for (let run = 0; run < 21; run += 1) {
      const started = performance.now();
      await convert(new TextEncoder().encode(input));
      times.push(performance.now() - started);
    }
    return times.sort((a, b) => a - b)[10];
  }, text(join(examples, 'thue_morse.spec')));

  // The raw bytes of the system, and its ARI form as trs2ari writes it.
  const download = async (button) => {
    const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
    return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
  };
  await page.waitForFunction(() => !document.getElementById('download-ari').disabled);
  const trs = await download('#download-trs');
  expect('download .trs: named after the example', trs.name, 'thue_morse.trs');
  expect('download .trs: bytes', trs.bytes.toString('utf8'), morseSystem);
  const ari = await download('#download-ari');
  expect('download .ari: named after the example', ari.name, 'thue_morse.ari');
  expect('download .ari: bytes', ari.bytes.toString('utf8'),
    execFileSync(trs2ari, [], { input: morseSystem }).toString('utf8'));
  expect('.ari note: the constructor', await shown('ari-note'), 'In the .ari, the constructor : ' +
    'is written cons, since readers of ARI cannot take that name; a new name changes nothing that ' +
    'a prover looks for.');
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('action-note').textContent !== '');
  expect('copy', await page.evaluate(() => navigator.clipboard.readText()), morseSystem);

  // More elements for the same work per element.
  await page.selectOption('#count', '50');
  await page.waitForFunction(() => document.getElementById('prefix').textContent.split(' ').length === 51);
  expect('50 elements', await shown('prefix'),
    `morse: ${Array.from({ length: 50 }, (_, k) => ones(k) % 2).join(' ')}`);
  await page.selectOption('#count', '20');
  await page.waitForFunction(() => document.getElementById('prefix').textContent.split(' ').length === 21);

  // The list shows the example chosen. An arrow key on the closed list
  // only moves its choice; Enter loads it, and leaves the focus on the list.
  expect('an example chosen: shown in the list', await page.inputValue('#example'), 'thue_morse');
  const morseText = text(join(examples, 'thue_morse.spec'));
  const beforeKeys = await conversions();
  await page.focus('#example');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await page.waitForTimeout(600);  // longer than the debounce
  const browsed = await page.inputValue('#example');
  if (browsed === 'thue_morse' || browsed === '') failures.push(`arrow keys: the list shows ${browsed}`);
  expect('arrow keys: the text stays', await page.inputValue('#spec'), morseText);
  expect('arrow keys: nothing converted', await conversions(), beforeKeys);
  await page.keyboard.press('Enter');
  await showing('Enter on the list', { output: text(join(examples, `${browsed}.trs`)) });
  expect('Enter on the list: the example loaded', await page.inputValue('#spec'),
    text(join(examples, `${browsed}.spec`)));
  expect('Enter on the list: still shown', await page.inputValue('#example'), browsed);
  expect('an example chosen with the keyboard: focus', await page.evaluate(() => document.activeElement.id),
    'example');

  // Ctrl+Z in the text area brings back the text an example replaced.
  await page.fill('#spec', 'mine = :(1,mine)\n');
  await showing('a text of my own', { prefix: `mine: ${first(() => 1)}` });
  const download2 = await download('#download-trs');
  expect('download: named after the first stream', download2.name, 'mine.trs');
  await page.selectOption('#example', 'alternating');
  await showing('alternating over my own text', { prefix: `alt: ${first((k) => k % 2)}` });
  await page.focus('#spec');
  await page.keyboard.press('Control+z');
  await showing('Ctrl+Z after an example', { prefix: `mine: ${first(() => 1)}` });
  expect('Ctrl+Z: my text back', await page.inputValue('#spec'), 'mine = :(1,mine)\n');

  // Ctrl+Enter converts at once a text that nothing else would convert.
  const before = await conversions();
  await page.$eval('#spec', (area) => { area.value = 'twos = :(0,twos)\n'; });
  await page.focus('#spec');
  await page.keyboard.press('Control+Enter');
  await showing('Ctrl+Enter', { prefix: `twos: ${first(() => 0)}` });
  expect('Ctrl+Enter: one conversion', await conversions(), before + 1);

  // A rejected specification, converted by the button: its diagnostics and
  // no first elements.
  const caseText = (name, ext) => text(join(cases, `${name}.${ext}`));
  await page.fill('#spec', caseText('no_equation_for_rhs_symbol', 'in'));
  await page.click('#convert');
  await showing('diagnostic', { output: caseText('no_equation_for_rhs_symbol', 'out') });
  expect('diagnostic: output', await shown('output'), caseText('no_equation_for_rhs_symbol', 'out'));
  expect('diagnostic: status', await shown('status'),
    `✗ Rejected: ${caseText('no_equation_for_rhs_symbol', 'out').split('\n')[0]} at line 1, column 9`);
  expect('diagnostic: status class', await page.$eval('#status', (e) => e.className), 'rejected');
  expect('diagnostic: first elements', await shown('prefix'),
    'The specification was rejected, so no stream is defined.');
  expect('diagnostic: copy enabled', await page.isDisabled('#copy'), false);
  expect('diagnostic: no .trs', await page.isDisabled('#download-trs'), true);
  expect('diagnostic: no .ari', await page.isDisabled('#download-ari'), true);

  // The line at fault is named and marked: a syntax error, a type error,
  // and a line cut at 255 bytes.
  const marked = [
    ['syntax error', 'a = :(0,a)\nb = :(0,b)\nc = :(0,c)\nd = :(0,d(\n', 'syntax error', 4, 10, ''],
    ['type error', 'a = :(0,a)\nb = :(a,b)\n', 'type error', 2, 7, ''],
    ['a line cut at 255 bytes', `a = :(0,a)\nb = :(0,${'c'.repeat(300)})\n`, 'syntax error', 2, 255,
      'Line 2 is longer than 255 bytes: the program keeps the first 255 bytes of a line and drops the rest.'],
  ];
  for (const [what, spec, diagnostic, line, column, cutNote] of marked) {
    await page.fill('#spec', spec);
    await page.click('#convert');
    await showing(what, { output: `${diagnostic}\n` });
    const cut = cutNote !== '' ? ', in a line longer than 255 bytes that was cut there' : '';
    expect(`${what}: status`, await shown('status'),
      `✗ Rejected: ${diagnostic} at line ${line}, column ${column}${cut}`);
    expect(`${what}: marked line`, await page.$$eval('#gutter .failing', (m) => m.map((n) => n.textContent)),
      [String(line)]);
    expect(`${what}: cut note`, await shown('cut-note'), cutNote);
    expect(`${what}: cut note shown`, await page.isVisible('#cut-note'), cutNote !== '');
  }

  // An error far down a long text: the status links to it, and the link
  // moves the cursor there, selecting the token, and scrolls it into view.
  const longText = `${Array.from({ length: 47 }, (_, k) => `f${k}(0,xs) = xs\nf${k}(1,xs) = xs`).join('\n')}\n` +
    'b = :(0,tial(b))\n';
  await page.fill('#spec', longText);
  await page.click('#convert');
  await showing('an error in line 95', { output: 'no equation for symbol tial\n' });
  expect('line 95: status', await shown('status'),
    '✗ Rejected: no equation for symbol tial at line 95, column 9');
  expect('line 95: the status links to the place',
    await page.$eval('#status button.place', (b) => b.textContent), 'line 95, column 9');
  expect('line 95: the column marked', await page.$eval('#marks mark', (m) => m.textContent), 'tial');
  await page.$eval('#spec', (area) => { area.scrollTop = 0; });
  await page.click('#status button.place');
  const cursor = await page.evaluate(() => {
    const area = document.getElementById('spec');
    const mark = document.querySelector('#marks mark').getBoundingClientRect();
    const box = area.getBoundingClientRect();
    return { focus: document.activeElement.id, selected: area.value.slice(area.selectionStart, area.selectionEnd),
      before: area.value.slice(0, area.selectionStart).split('\n').length,
      inView: mark.top >= box.top && mark.bottom <= box.top + area.clientHeight };
  });
  expect('line 95: the link moves the cursor', cursor,
    { focus: 'spec', selected: 'tial', before: 95, inView: true });
  expect('line 95: the line marked', await page.$$eval('#gutter .failing', (m) => m.map((n) => n.textContent)),
    ['95']);
  // The mark lies under the token, as the text scrolled.
  const under = await page.evaluate(() => {
    const area = document.getElementById('spec');
    const marks = document.getElementById('marks');
    return { top: marks.scrollTop === area.scrollTop, left: marks.scrollLeft === area.scrollLeft };
  });
  expect('line 95: the mark scrolls with the text', under, { top: true, left: true });
  // Editing takes the mark away, since it may point elsewhere now.
  await page.focus('#spec');
  await page.keyboard.press('End');
  await page.keyboard.type(' ');
  expect('an edit clears the column mark', await page.$$eval('#marks mark', (m) => m.length), 0);

  // Every finding is listed, errors apart from warnings, notes under theirs.
  await page.fill('#spec', 'f(x,x) = :(y,f(x,x))\n*\n');
  await page.click('#convert');
  await showing('two errors', { output: 'variable in rhs not occurring in lhs\nvariable occurring more than once in lhs\n' });
  expect('two errors: listed', await page.$$eval('#errors > li', (items) => items.map((i) => i.innerText)),
    ['line 1, column 12 variable in rhs not occurring in lhs: "y" is not in the left-hand side of this equation',
      'line 1, column 5 variable occurring more than once in lhs: "x" occurs again here\n' +
      'line 1, column 3 note: its first occurrence']);
  expect('two errors: no warnings', await page.isVisible('#warnings-box'), false);
  await page.click('#errors > li:nth-child(2) li button.place');
  expect('a note goes to its place', await page.evaluate(() => {
    const area = document.getElementById('spec');
    return [area.selectionStart, area.selectionEnd];
  }), [2, 3]);
  // A warning on an accepted specification.
  await page.fill('#spec', 'alt = :(0,alt) : 1\n*\n');
  await page.click('#convert');
  await showing('a warning', { status: '✓ Accepted: 1 equation, 4 rules, with a warning at line 1, column 16' });
  expect('a warning: listed', await page.$$eval('#warnings > li', (items) => items.map((i) => i.innerText)),
    ['line 1, column 16 text after the complete right-hand side is ignored: ": 1"\n' +
      'line 1, column 15 note: a term holds no blanks, so it ends at the first one']);
  expect('a warning: no errors', await page.isVisible('#errors-box'), false);
  expect('a warning: the exit status', await shown('exit-status'), 'Exit status 0');
  expect('a warning: no line marked', await page.$$eval('#gutter .failing', (m) => m.length), 0);
  await page.click('#status button.place');
  expect('a warning: the link selects the rest', await page.evaluate(() => {
    const area = document.getElementById('spec');
    return area.value.slice(area.selectionStart, area.selectionEnd);
  }), ':');
  // A warning that the specification is outside what termination shows is
  // named first, and the status is no plain success.
  await page.fill('#spec', 'alt = 0 : 1 : alt\n*\n');
  await page.click('#convert');
  await showing('outside the result', { status: '⚠ Accepted: 1 equation, 4 rules, but not as a proper ' +
    'specification: see the warning at line 1, column 7' });
  expect('outside the result: the status class', await page.$eval('#status', (e) => e.className), 'warned');
  expect('outside the result: both warnings listed', await page.$$eval('#warnings > li', (items) => items.length), 2);

  // A name cut in the middle of a character at byte 255 is shown with a
  // replacement character.
  const cutName = `no equation for symbol ${'g'.repeat(250)}\ufffd\n`;
  await page.fill('#spec', `f = ${'g'.repeat(250)}é\n*\n`);
  await page.click('#convert');
  await showing('cut character', { output: cutName });
  expect('cut character: output', await shown('output'), cutName);

  // 101 equation lines stop the program: the status shows 42 and the stop line.
  await page.fill('#spec', caseText('hundred_and_one_lines_is_range_stop', 'in'));
  await page.click('#convert');
  await showing('fatal stop', { output: caseText('hundred_and_one_lines_is_range_stop', 'out') });
  expect('fatal stop: status', await shown('status'),
    '■ Stopped: more than 100 equation lines at line 101, column 1');
  expect('fatal stop: status class', await page.$eval('#status', (e) => e.className), 'stopped');
  expect('fatal stop: exit status', await shown('exit-status'), 'Exit status 42');
  const stopLine = await shown('stop-line');
  if (!/^stream2trs: value out of range \(error #300 at (0|[1-9a-f][0-9a-f]*)\)$/.test(stopLine)) {
    failures.push(`fatal stop: stop line ${JSON.stringify(stopLine)}`);
  }
  expect('fatal stop: in plain words', await shown('stop-explanation'), 'The program reads at most 100 ' +
    'equation lines before the line that begins with *; this text has 101.');
  expect('fatal stop: the first line too many marked',
    await page.$$eval('#gutter .failing', (m) => m.map((n) => n.textContent)), ['101']);
  expect('fatal stop: output', await shown('output'), caseText('hundred_and_one_lines_is_range_stop', 'out'));
  expect('fatal stop: download disabled', await page.isDisabled('#download-trs'), true);
  expect('fatal stop: first elements', await shown('prefix'), 'The program stopped, so no stream is defined.');
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('action-note').textContent !== '');
  expect('fatal stop: copy takes the stop line',
    (await page.evaluate(() => navigator.clipboard.readText())).replace(/ at [0-9a-f]+\)/, ' at L)'),
    'stream2trs: value out of range (error #300 at L)\n');
  const names = Array.from({ length: 92 }, (_, k) => `c${k} = :(0,c${k})`).join('\n');
  await page.fill('#spec', names);
  await page.click('#convert');
  await showing('92 names', { status: '■ Stopped: more than 91 names of your own at line 92, column 1' });
  expect('92 names: in plain words', await shown('stop-explanation'), 'A specification may use at ' +
    'most 91 names of its own, besides xs, ys, zs, x, y, z, 0, 1 and :; this one uses more.');

  // No stream without arguments: the box says so.
  await page.selectOption('#example', 'cases_on_bits');
  await showing('cases_on_bits', { output: text(join(examples, 'cases_on_bits.trs')) });
  expect('cases_on_bits: first elements', await shown('prefix'),
    'No stream is defined without arguments, so there are no elements to show.');

  // The .ari of names that ARI cannot take, and of a system it cannot write.
  await page.fill('#spec', 'ünë = :(1,ünë)\n');
  await page.click('#convert');
  await page.waitForFunction(() => document.getElementById('ari-note').textContent.includes('ünë'));
  expect('.ari note: a name of the specification', await shown('ari-note'), 'In the .ari, the name ' +
    'ünë is written s_n_ and the constructor : is written cons, since readers of ARI cannot take ' +
    'these names; a new name changes nothing that a prover looks for.');
  const renamed = await download('#download-ari');
  expect('download .ari: named after the first stream', renamed.name, 'ünë.ari');
  await page.fill('#spec', 'hd = :(0,hd)\n');
  await page.click('#convert');
  await page.waitForFunction(() => document.getElementById('ari-note').textContent.startsWith('No .ari'));
  expect('no .ari: button', await page.isDisabled('#download-ari'), true);
  expect('no .ari: why', await shown('ari-note'), 'No .ari: in the rules of line 1, symbol hd has ' +
    '0 arguments here but 1 in the rules of line 1. A function of your own named hd clashes with ' +
    'the hd that observes streams: give it another name.');
  await page.fill('#spec', 'f(:(x,xs)) = :(x,f(xs))\n = :(0,f())\n');
  await page.click('#convert');
  await page.waitForFunction(() => document.getElementById('ari-note').textContent.includes('empty'));
  expect('no .ari: the empty name', await shown('ari-note'), 'No .ari: in the rules of line 2, ' +
    'symbol hd has 0 arguments here but 1 in the rules of line 1; hd() may be hd of the empty ' +
    'name, which the plain format cannot tell from the constant hd, so ARI cannot be written.');

  // The rules scroll in a box of their own.
  const box = await page.$eval('#output', (e) => {
    const style = getComputedStyle(e);
    return { height: style.maxHeight, overflow: style.overflowY };
  });
  if (box.height === 'none' || box.overflow !== 'auto') failures.push(`the rules' box: ${JSON.stringify(box)}`);

  // The text survives a reload, and a share link gives it to a fresh browser.
  await page.fill('#spec', 'kept = :(1,:(0,kept))\n');
  await showing('before the reload', { prefix: `kept: ${first((k) => 1 - (k % 2))}` });
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await showing('after the reload', { prefix: `kept: ${first((k) => 1 - (k % 2))}` });
  expect('reload: the text', await page.inputValue('#spec'), 'kept = :(1,:(0,kept))\n');
  await page.goto('about:blank');
  await page.goBack();
  await page.waitForSelector('body[data-ready="true"]');
  expect('Back: the text', await page.inputValue('#spec'), 'kept = :(1,:(0,kept))\n');
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-note').textContent !== '');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  expect('share: the link is the address', link, page.url());
  if (!/#z=[A-Za-z0-9_-]+$/.test(link)) failures.push(`share: link ${link}`);
  const other = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const opened = await newPage(other);
  await opened.goto(link);
  await opened.waitForSelector('body[data-ready="true"]');
  expect('share link: the text', await opened.inputValue('#spec'), 'kept = :(1,:(0,kept))\n');
  expect('share link: converted', await opened.$eval('#status', (e) => e.textContent),
    '✓ Accepted: 1 equation, 4 rules');
  // Opening a link does not put its text over one's own kept text.
  const mine = await newPage(other);
  await mine.goto(address);
  await mine.waitForSelector('body[data-ready="true"]');
  expect('share link: not kept over my own', await mine.inputValue('#spec'), '');
  await mine.fill('#spec', 'own = :(0,own)\n');
  await mine.goto(link);
  await mine.waitForSelector('body[data-ready="true"]');
  await mine.goto(address);
  await mine.waitForSelector('body[data-ready="true"]');
  expect('share link: my own text kept', await mine.inputValue('#spec'), 'own = :(0,own)\n');
  // A link opened in a tab that shows the page already.
  await mine.evaluate((hash) => { location.hash = hash; }, new URL(link).hash);
  await mine.waitForFunction(() => document.getElementById('spec').value.startsWith('kept'));
  await mine.waitForFunction(() => document.getElementById('status').textContent.startsWith('✓'));
  expect('share link in an open tab: converted', await mine.$eval('#prefix', (e) => e.textContent),
    `kept: ${first((k) => 1 - (k % 2))}`);
  await mine.close();
  // Once the text changes the link leaves the address, so that a reload
  // keeps the change.
  await opened.fill('#spec', 'changed = :(0,changed)\n');
  await opened.waitForFunction(() => location.hash === '');
  await opened.reload();
  await opened.waitForSelector('body[data-ready="true"]');
  expect('share link: a change survives a reload', await opened.inputValue('#spec'),
    'changed = :(0,changed)\n');
  await other.close();

  // A stream that is not productive ends with "…"; names are UTF-8, a
  // byte-order mark included.
  const unproductive = `ström: ${first(() => 1)}\nloop: …\n\ufeffb: ${first(() => 0)}`;
  await page.fill('#spec', 'ström = :(1,ström)\nloop = g(loop)\ng(:(x,xs)) = :(x,g(xs))\n\ufeffb = :(0,\ufeffb)\n');
  await page.click('#convert');
  await showing('unproductive', { prefix: unproductive });
  expect('unproductive: first elements', await shown('prefix'), unproductive);
  expect('unproductive: terminator note shown', await page.isVisible('#terminator-note'), true);

  // Many streams that are not productive take the rewriter a while; a newer
  // text meanwhile ends that work, and only its own elements are shown.
  // The same work, begun after it and done to the end in a worker of the
  // test's own, tells when the stale work would have been shown.
  const slow = Array.from({ length: 80 }, (_, i) => `c${i} = g(c${i})`).join('\n');
  const slowSpec = `g(:(x,xs)) = :(x,g(xs))\n${slow}\n`;
  const alternating = `alt: ${first((k) => k % 2)}`;
  await page.fill('#spec', slowSpec);
  await page.click('#convert');
  await page.waitForFunction(() => document.getElementById('prefix').textContent === 'rewriting…');
  await page.selectOption('#example', 'alternating');
  await showing('alternating after stale work', { prefix: alternating });
  const staleLines = await page.evaluate(async (input) => {
    const { convert } = await import('./converter.js');
    const { stdout } = await convert(new TextEncoder().encode(`${input}*\n`));
    const worker = new Worker(new URL('./prefix_worker.js', document.baseURI), { type: 'module' });
    const lines = await new Promise((resolve) => {
      worker.onmessage = ({ data }) => resolve(data);
      worker.postMessage({ stdout, count: 20, budget: 50000 });
    });
    worker.terminate();
    return lines;
  }, slowSpec);
  expect('stale work: its first elements, computed again', staleLines.split('\n').length, 80);
  expect('stale elements dropped', await shown('prefix'), alternating);

  // --- the verdict on well-definedness -------------------------------------
  // The accessibility check of what the page shows, in both schemes.
  const axe = async (state, on = page) => {
    if (!(await on.evaluate(() => 'axe' in window))) await on.addScriptTag({ path: axeScript });
    for (const scheme of ['light', 'dark']) {
      await on.emulateMedia({ colorScheme: scheme });
      const violations = await on.evaluate(async () => (await window.axe.run()).violations
        .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join('; ')})`));
      for (const violation of violations) failures.push(`accessibility, ${state}, ${scheme}: ${violation}`);
    }
    await on.emulateMedia({ colorScheme: 'light' });
  };
  // What the native programs say of a specification: the system printed,
  // the prover's text and JSON of it with the command line's default limits,
  // and whether --explain warns that it is outside what termination shows.
  const outsideNote = 'so a proof that the printed rules terminate does not show that the specification is well-defined';
  const nativeOf = (source) => {
    const explained = spawnSync(stream2trs, ['--explain'], { input: source });
    const system = explained.stdout;
    const textAnswer = execFileSync(trsprove, [], { input: system });
    const jsonAnswer = execFileSync(trsprove, ['--json'], { input: system });
    const answer = JSON.parse(jsonAnswer.toString('utf8'));
    const outside = explained.stderr.toString('utf8').includes(`note: ${outsideNote}`);
    let kind = 'not-decided';
    if (answer.verdict === 'YES') kind = answer.orthogonal === true && !outside ? 'well-defined' : 'not-shown';
    if (answer.verdict === 'NO') kind = 'not-shown';
    return { system, text: textAnswer.toString('utf8'), json: jsonAnswer, kind, answer };
  };
  const verdictShown = async (what) => {
    try {
      await page.waitForFunction(() => {
        const { conversions: done, verdict } = document.body.dataset;
        return done !== undefined && verdict === done;
      }, null, { timeout: 60000 });
    } catch (error) {
      failures.push(`${what}: no verdict came (${error.message.split('\n')[0]})`);
    }
    return page.evaluate(() => ({
      kind: document.getElementById('verdict').className,
      words: document.getElementById('verdict-words').textContent,
      proof: document.getElementById('proof-text').textContent,
      steps: Array.from(document.querySelectorAll('#loop-steps li'), (li) => li.textContent),
      marked: Array.from(document.querySelectorAll('#gutter .in-verdict'), (n) => Number(n.textContent)),
      prefix: document.getElementById('prefix').textContent,
    }));
  };
  const firstWords = { 'well-defined': 'Well-defined:', 'not-shown': 'Not shown well-defined:',
    'not-decided': 'Not decided:' };
  // The page on a specification: the verdict's class and first words, the
  // proof and the downloaded JSON as the native prover has them.
  const verdictMatches = async (what, source) => {
    const native = nativeOf(source);
    await page.fill('#spec', source);
    await page.click('#convert');
    const shownVerdict = await verdictShown(what);
    expect(`${what}: verdict class`, shownVerdict.kind, native.kind);
    expect(`${what}: first words`, shownVerdict.words.startsWith(firstWords[native.kind]), true);
    expect(`${what}: the proof shown`, shownVerdict.proof, native.text);
    const proofFile = await download('#download-proof');
    expect(`${what}: the JSON downloaded`, proofFile.bytes.equals(native.json), true);
    return { shownVerdict, native };
  };
  const specs = [
    ...readdirSync(examples).filter((f) => f.endsWith('.spec')).map((f) => join(examples, f)),
    ...sourceDirs.flatMap((dir) => readdirSync(dir).filter((f) => f.endsWith('.spec')).map((f) => join(dir, f))),
  ].sort();
  let verdicts = 0;
  for (const file of specs) {
    const source = text(file);
    // Only what the native prover answers far below the time limit, so that
    // the clock decides nothing.
    const started = Date.now();
    nativeOf(source);
    if (Date.now() - started > 1000) continue;
    await verdictMatches(file, source);
    verdicts += 1;
  }
  if (verdicts < 10) failures.push(`only ${verdicts} specifications had their verdict checked`);
  const zipProof = await verdictMatches('zip for its download name', text(join(examples, 'zip.spec')));
  expect('zip: well-defined', zipProof.shownVerdict.kind, 'well-defined');
  await page.locator('section.result').screenshot({ path: join(artifacts, 'verdict-well-defined.png') });
  await page.selectOption('#example', 'thue_morse');
  await verdictShown('thue_morse chosen');
  const named = await download('#download-proof');
  expect('the proof downloaded: named after the example', named.name, 'thue_morse.proof.json');

  // A loop: the steps with the lines of their rules, marked beside the text.
  const tm = 'tm = zip(tm,inv(tm))\nzip(:(x,xs),ys) = :(x,zip(ys,xs))\ninv(:(x,xs)) = flip(x,xs)\n' +
    'flip(0,xs) = :(1,inv(xs))\nflip(1,xs) = :(0,inv(xs))\n*\n';
  const looped = await verdictMatches('a loop', tm);
  expect('a loop: its words', looped.shownVerdict.words.startsWith('Not shown well-defined: the rewriting ' +
    'system has a loop'), true);
  expect('a loop: never called ill-defined', /(?<!show that the specification is )ill-defined|not productive/
    .test(looped.shownVerdict.words), false);
  expect('a loop: the steps', looped.shownVerdict.steps, ['→ hd(zip(tm,inv(tm))) by the rule of line 1 at []',
    '→ hd(tm) by the rule of line 2 at []']);
  expect('a loop: why it repeats', await page.$eval('#verdict-after', (e) => e.textContent),
    'At [] the last term holds the first, so the steps repeat for ever.');
  expect('a loop: its lines marked', looped.shownVerdict.marked, [1, 2]);
  expect('a loop: an observation of the streams', looped.shownVerdict.words.includes(
    'This observation can be rewritten for ever: hd(tm)'), true);
  mkdirSync(artifacts, { recursive: true });
  const shot = (name) => page.locator('section.result').screenshot({ path: join(artifacts, `verdict-${name}.png`) });
  await shot('loop');
  await page.click('#proof summary');
  await axe('a loop shown with its proof');
  await page.click('#proof summary');

  // An equation for a variable: named first, and its loop is no observation.
  const variable = await verdictMatches('an equation for a variable', 'ones = :(1,ones)\nxs = ones\n*\n');
  expect('an equation for a variable: the warning first', variable.shownVerdict.words.startsWith(
    'Not shown well-defined: the specification is outside what a proof of termination shows'), true);
  expect('an equation for a variable: a term, not an observation',
    variable.shownVerdict.words.includes('This observation'), false);
  expect('an equation for a variable: the status is no plain success',
    await page.$eval('#status', (e) => e.className), 'warned');

  // Rules that overlap with two values: the streams box says the elements
  // are not determined, instead of showing them.
  const overlap = await verdictMatches('an overlap', 'zs = :(0,:(0,:(1,zs)))\nones = :(1,ones)\n*\n');
  await shot('overlap');
  await verdictMatches('outside the theorem', 'ones = 1\n*\n');
  await shot('warning');
  const forms = overlap.native.answer.overlap?.['normal forms'];
  if (Array.isArray(forms) && forms[0] !== forms[1]) {
    expect('an overlap: the elements not shown', overlap.shownVerdict.prefix.startsWith(
      'The elements are not determined by the specification'), true);
  } else {
    failures.push(`an overlap: the native prover gave no differing normal forms (${JSON.stringify(overlap.native.answer.overlap)})`);
  }

  // A newer text while an older one is still being proved: the older
  // verdict never shows. The Fibonacci word takes the prover a second or more.
  const slowSpecFile = sourceDirs.map((dir) => join(dir, 'fibonacci_word.spec')).find((f) => existsSync(f));
  if (slowSpecFile) {
    await page.evaluate(() => {
      window.verdictsSeen = [];
      new MutationObserver(() => window.verdictsSeen.push(document.getElementById('verdict-words').textContent))
        .observe(document.getElementById('verdict-words'), { childList: true, subtree: true, characterData: true });
    });
    await page.fill('#spec', text(slowSpecFile));
    await page.click('#convert');
    await page.waitForFunction(() => document.getElementById('verdict').className === 'running');
    await page.fill('#spec', text(join(examples, 'zip.spec')));
    await page.click('#convert');
    const replaced = await verdictShown('a newer text');
    expect('a newer text: its own verdict', replaced.kind, 'well-defined');
    await page.waitForTimeout(8000);
    const seen = await page.evaluate(() => window.verdictsSeen);
    expect('a newer text: the older verdict never shown', seen.filter((w) => w.startsWith('Not decided')), []);
    expect('a newer text: still its verdict', (await verdictShown('a newer text, later')).kind, 'well-defined');
    // Left to its end, the slowSpecFile one is not decided.
    await page.fill('#spec', text(slowSpecFile));
    await page.click('#convert');
    expect('the Fibonacci word: not decided', (await verdictShown('the Fibonacci word')).kind, 'not-decided');
    await shot('not-decided');
  } else {
    failures.push('no fibonacci_word.spec among the specifications by hand');
  }

  // The prover of the page, in a worker of the test's own, on a sample of
  // both corpora: the same bytes as the native program.
  await page.evaluate(() => { window.testProver = new Worker('./prove_worker.js', { type: 'module' }); });
  let sampled = 0;
  for (const dir of corpora) {
    const files = readdirSync(dir).filter((f) => f.endsWith('.trs')).sort().filter((_, k) => k % 10 === 4);
    for (const file of files) {
      const system = readFileSync(join(dir, file));
      const started = Date.now();
      const nativeText = spawnSync(trsprove, [], { input: system });
      if (Date.now() - started > 500) continue;
      const nativeJson = spawnSync(trsprove, ['--json'], { input: system });
      const answer = await page.evaluate((bytes) => new Promise((done) => {
        window.testProver.onmessage = ({ data }) => done({
          stdout: Array.from(data.stdout ?? []), json: Array.from(data.json ?? []), status: data.status,
          stderr: Array.from(data.stderr ?? []), error: data.error,
        });
        window.testProver.postMessage({ system: new Uint8Array(bytes) });
      }), Array.from(system));
      const name = `${dir}/${file} in the page's prover`;
      expect(`${name}: status`, answer.status, nativeText.status);
      expect(`${name}: text`, Buffer.from(answer.stdout).equals(nativeText.stdout), true);
      expect(`${name}: JSON`, Buffer.from(answer.json).equals(nativeJson.stdout), true);
      expect(`${name}: standard error`, Buffer.from(answer.stderr).toString(), nativeText.stderr.toString());
      sampled += 1;
    }
  }
  await page.evaluate(() => window.testProver.terminate());
  if (corpora.length > 0 && sampled < 20) failures.push(`only ${sampled} systems of the corpora were sampled`);
  console.log(`verdicts checked: ${verdicts} specifications, ${sampled} systems of the corpora`);

  // Back to an example for the accessibility check and the screenshot, with
  // the manual page open so that it is checked too.
  await page.selectOption('#example', 'zip');
  await showing('zip again', { output: zipSystem });
  await verdictShown('zip again');
  await page.click('.manual summary');
  await axe('accepted');
  // A rejected line with its mark and a cut line, then a stop.
  await page.fill('#spec', `a = :(0,a)\nb = :(0,${'c'.repeat(300)})\n`);
  await page.click('#convert');
  await showing('rejected for the accessibility check', { output: 'syntax error\n' });
  await axe('rejected');
  await page.fill('#spec', caseText('hundred_and_one_lines_is_range_stop', 'in'));
  await page.click('#convert');
  await showing('stopped for the accessibility check',
    { status: '■ Stopped: more than 100 equation lines at line 101, column 1' });
  await axe('stopped');
  await page.selectOption('#example', 'zip');
  await showing('zip for the screenshot', { output: zipSystem });
  mkdirSync(artifacts, { recursive: true });
  await page.click('.manual summary');
  await page.screenshot({ path: join(artifacts, 'playground.png') });

  // The picture of the README: the top of the page at desktop size, with
  // an example and its verdict.
  const pictured = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  const picture = await newPage(pictured);
  await picture.goto(address);
  await picture.waitForSelector('body[data-ready="true"]');
  await picture.selectOption('#example', 'thue_morse');
  await picture.waitForFunction(() => document.body.dataset.verdict === document.body.dataset.conversions &&
    document.body.dataset.prefixes === document.body.dataset.conversions);
  await picture.screenshot({ path: join(artifacts, 'desktop.png') });
  await pictured.close();

  // Without JavaScript the page says why nothing works, and shows no
  // controls that would do nothing.
  const still = await browser.newContext({ javaScriptEnabled: false });
  const plain = await still.newPage();
  await plain.goto(address);
  expect('no JavaScript: the notice', await plain.isVisible('.noscript'), true);
  expect('no JavaScript: no controls', await plain.isVisible('#convert'), false);
  expect('no JavaScript: no status', await plain.isVisible('#status'), false);
  await still.close();

  // At phone size: nothing scrolls sideways, element lines wrap, and the
  // first elements are not far below the text.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true,
    hasTouch: true, deviceScaleFactor: 1 });
  const small = await newPage(phone);
  await small.goto(address);
  await small.waitForSelector('body[data-ready="true"]');
  await small.selectOption('#example', 'paperfolding');
  await small.waitForFunction(() => document.getElementById('prefix').textContent.startsWith('paper:'));
  await small.waitForFunction(() => document.body.dataset.verdict === document.body.dataset.conversions);
  // The verdict stands between the status and the elements.
  const top = await small.evaluate(() => document.getElementById('prefix').getBoundingClientRect().top +
    window.scrollY - document.getElementById('verdict').getBoundingClientRect().height);
  if (top > 1000) failures.push(`phone: the first elements start ${top} px down, less the verdict`);
  await small.screenshot({ path: join(artifacts, 'playground-phone.png') });
  await axe('phone, with its verdict', small);
  // A long name in the notes and the manual page open must not widen it.
  await small.fill('#spec', `${'ü'.repeat(60)} = :(1,${'ü'.repeat(60)})\n`);
  await small.click('#convert');
  await small.waitForFunction(() => document.getElementById('ari-note').textContent.includes('ü'));
  await small.click('.manual summary');
  const sizes = await small.evaluate(() => {
    const box = document.getElementById('prefix');
    return { page: document.documentElement.scrollWidth, view: document.documentElement.clientWidth,
      box: box.scrollWidth, boxView: box.clientWidth, top: box.getBoundingClientRect().top + window.scrollY };
  });
  if (sizes.page > sizes.view) failures.push(`phone: the page is ${sizes.page} px wide in ${sizes.view}`);
  if (sizes.box > sizes.boxView) failures.push(`phone: element lines are cut (${sizes.box} px in ${sizes.boxView})`);

  await phone.close();

  console.log(`conversion of thue_morse in the page: ${conversionMs} ms as shown, median of 21 ${medianMs.toFixed(1)} ms`);
} finally {
  await browser.close();
  server.close();
}

for (const failure of failures) console.log(failure);
console.log(`browser test: ${failures.length === 0 ? 'ok' : `${failures.length} faults`}`);
process.exit(failures.length === 0 ? 0 : 1);
