// Drives the built playground in a headless Chromium: types a specification
// and waits for the debounced conversion, loads examples, converts a
// rejected specification and one that stops the program, downloads the
// system and its ARI form, copies it, runs an accessibility check, and keeps
// a screenshot of the page.
//
// Usage: node browser_check.mjs SITE_DIR EXAMPLES_DIR CASES_DIR ARTIFACT_DIR TRS2ARI
// The browser is the first chromium (or chromium-browser) on PATH, unless
// STREAM2TRS_CHROMIUM names one.
import { accessSync, constants, mkdirSync, readFileSync } from 'node:fs';
import { delimiter, join, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { chromium } from 'playwright-core';

const [site, examples, cases, artifacts, trs2ari] = process.argv.slice(2).map((p) => resolve(p));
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
  if (got !== want) failures.push(`${what}:\n  got  ${JSON.stringify(got)}\n  want ${JSON.stringify(want)}`);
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
try {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: address.slice(0, -1) });
  const page = await context.newPage();
  page.on('pageerror', (error) => failures.push(`error on the page: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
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
  const zipSystem = text(join(examples, 'zip.trs'));
  await page.evaluate(() => {
    window.typedAt = [];
    document.getElementById('spec').addEventListener('input', () => window.typedAt.push(performance.now()));
  });
  await page.click('#spec');
  await page.keyboard.type(zipSpec);
  await showing('zip', { output: zipSystem });
  expect('zip: output', await shown('output'), zipSystem);
  expect('zip: status', await shown('status'), 'Exit status 0');
  expect('zip: terminator note shown', await page.isVisible('#terminator-note'), true);
  expect('zip: first elements', await shown('prefix'),
    [`zeros: ${first(() => 0)}`, `ones: ${first(() => 1)}`, `mix: ${first((k) => k % 2)}`].join('\n'));
  // The page converts 300 ms after the text last changed: typing converts
  // once at its end, and once more at most for each pause in it that long
  // (counted from 250 ms, for the timers' grain), never once a key.
  const typed = await conversions();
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
  const trs = await download('#download-trs');
  expect('download .trs: name', trs.name, 'stream.trs');
  expect('download .trs: bytes', trs.bytes.toString('utf8'), morseSystem);
  const ari = await download('#download-ari');
  expect('download .ari: name', ari.name, 'stream.ari');
  expect('download .ari: bytes', ari.bytes.toString('utf8'),
    execFileSync(trs2ari, [], { input: morseSystem }).toString('utf8'));
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('action-note').textContent !== '');
  expect('copy', await page.evaluate(() => navigator.clipboard.readText()), morseSystem);

  // A rejected specification, converted by the button: its diagnostics and
  // no first elements.
  const caseText = (name, ext) => text(join(cases, `${name}.${ext}`));
  await page.fill('#spec', caseText('no_equation_for_rhs_symbol', 'in'));
  await page.click('#convert');
  await showing('diagnostic', { output: caseText('no_equation_for_rhs_symbol', 'out') });
  expect('diagnostic: output', await shown('output'), caseText('no_equation_for_rhs_symbol', 'out'));
  expect('diagnostic: status', await shown('status'), 'Exit status 0');
  expect('diagnostic: first elements', await shown('prefix'), '');
  expect('diagnostic: copy enabled', await page.isDisabled('#copy'), false);
  expect('diagnostic: no .trs', await page.isDisabled('#download-trs'), true);
  expect('diagnostic: no .ari', await page.isDisabled('#download-ari'), true);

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
  const status = await shown('status');
  if (!/^Exit status 42: stream2trs: value out of range \(error #300 at (0|[1-9a-f][0-9a-f]*)\)$/.test(status)) {
    failures.push(`fatal stop: status ${JSON.stringify(status)}`);
  }
  expect('fatal stop: output', await shown('output'), caseText('hundred_and_one_lines_is_range_stop', 'out'));
  expect('fatal stop: download disabled', await page.isDisabled('#download-trs'), true);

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
      worker.postMessage(stdout);
    });
    worker.terminate();
    return lines;
  }, slowSpec);
  expect('stale work: its first elements, computed again', staleLines.split('\n').length, 80);
  expect('stale elements dropped', await shown('prefix'), alternating);

  // Back to an example for the accessibility check and the screenshot, with
  // the manual page open so that it is checked too.
  await page.selectOption('#example', 'zip');
  await showing('zip again', { output: zipSystem });
  await page.click('summary');
  await page.addScriptTag({ path: axeScript });
  const violations = await page.evaluate(async () => (await window.axe.run()).violations
    .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join('; ')})`));
  for (const violation of violations) failures.push(`accessibility: ${violation}`);
  mkdirSync(artifacts, { recursive: true });
  await page.click('summary');
  await page.screenshot({ path: join(artifacts, 'playground.png'), fullPage: true });

  console.log(`conversion of thue_morse in the page: ${conversionMs} ms as shown, median of 21 ${medianMs.toFixed(1)} ms`);
} finally {
  await browser.close();
  server.close();
}

for (const failure of failures) console.log(failure);
console.log(`browser test: ${failures.length === 0 ? 'ok' : `${failures.length} faults`}`);
process.exit(failures.length === 0 ? 0 : 1);
