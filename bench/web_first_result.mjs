// How long a first visit to the playground waits for its first result on a
// slow line: Chromium's network emulation at 400 kbit/s each way and 400 ms
// of latency, a fresh browser context each time (nothing cached), the zip
// example chosen as soon as the page offers it, and the clock stopped when
// its rewriting system is shown. Prints the median of the runs, and the
// bytes that came over the wire.
//
// Usage: node bench/web_first_result.mjs SITE_DIR SERVE_MJS EXAMPLES_DIR [RUNS]
// (after `bash scripts/test-web.sh`, which installs the browser driver)
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { slowLineContext } from './slow_line.mjs';

const [site, serveModule, examples, runs = '3'] = process.argv.slice(2);
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const { serve } = await import(pathToFileURL(resolve(serveModule)).href);
const zipSystem = readFileSync(join(examples, 'zip.trs'), 'utf8');

const server = await serve(resolve(site));
const address = `http://127.0.0.1:${server.address().port}/`;
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.STREAM2TRS_CHROMIUM ?? '/usr/bin/chromium', args });
const times = [];
let bytes = 0;
try {
  for (let run = 0; run < Number(runs); run += 1) {
    const { context, page, cdp } = await slowLineContext(browser);
    bytes = 0;
    cdp.on('Network.loadingFinished', ({ encodedDataLength }) => { bytes += encodedDataLength; });
    const started = Date.now();
    await page.goto(address, { waitUntil: 'commit' });
    await page.waitForSelector('#example option[value="zip"]', { state: 'attached', timeout: 120000 });
    await page.selectOption('#example', 'zip');
    await page.waitForFunction((want) => document.getElementById('output').textContent === want,
      zipSystem, { timeout: 120000 });
    times.push((Date.now() - started) / 1000);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
console.log(`first result at 400 kbit/s and 400 ms: median ${times[Math.floor(times.length / 2)].toFixed(2)} s ` +
  `of ${times.map((t) => t.toFixed(2)).join(', ')}; ${(bytes / 1024).toFixed(0)} KiB over the wire`);
