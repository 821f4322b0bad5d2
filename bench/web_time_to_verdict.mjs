// How long a first visit to the playground waits from choosing an example
// to its verdict on well-definedness, on a slow line: Chromium's network
// emulation at 400 kbit/s each way and 400 ms of latency, as for the first
// result, a fresh browser context for each example (nothing cached, so the
// prover is fetched each time), and the clock stopped when the verdict of
// the example's text is shown. Prints, for each example, the median of the
// runs and the verdict's class, and the bytes of the prover that came over
// the wire.
//
// Usage: node bench/web_time_to_verdict.mjs SITE_DIR SERVE_MJS EXAMPLES_DIR [RUNS]
// (after `bash scripts/test-web.sh`, which installs the browser driver)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { slowLineContext } from './slow_line.mjs';

const [site, serveModule, examples, runs = '3'] = process.argv.slice(2);
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const { serve } = await import(pathToFileURL(resolve(serveModule)).href);
const names = readdirSync(examples).filter((f) => f.endsWith('.spec')).map((f) => f.slice(0, -5)).sort();

const server = await serve(resolve(site));
const address = `http://127.0.0.1:${server.address().port}/`;
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.STREAM2TRS_CHROMIUM ?? '/usr/bin/chromium', args });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  for (const name of names) {
    const times = [];
    const warmTimes = [];
    let kind = '';
    for (let run = 0; run < Number(runs); run += 1) {
      const { context, page } = await slowLineContext(browser);
      await page.goto(address, { waitUntil: 'commit' });
      await page.waitForSelector('body[data-ready="true"]', { timeout: 120000 });
      // Chosen first, the example waits for the prover to come over the
      // line; chosen again after another one, it finds the prover at hand.
      const timed = async (example) => {
        const before = await page.$eval('body', (body) => Number(body.dataset.conversions ?? 0));
        const started = Date.now();
        await page.selectOption('#example', example);
        await page.waitForFunction(([text, after]) => {
          const { conversions, verdict } = document.body.dataset;
          return Number(conversions) > after && verdict === conversions &&
            document.getElementById('spec').value === text;
        }, [readFileSync(join(examples, `${example}.spec`), 'utf8'), before], { timeout: 180000 });
        return (Date.now() - started) / 1000;
      };
      times.push(await timed(name));
      kind = await page.$eval('#verdict', (box) => box.className);
      await timed(names.find((other) => other !== name) ?? name);
      warmTimes.push(await timed(name));
      await context.close();
    }
    console.log(`${name}: verdict ${kind} after a median of ${median(times).toFixed(2)} s on a first visit ` +
      `(${times.map((t) => t.toFixed(2)).join(', ')}), ${median(warmTimes).toFixed(2)} s with the prover ` +
      `fetched (${warmTimes.map((t) => t.toFixed(2)).join(', ')})`);
  }
  // What the page fetches for its first verdict (wasm_run.js it has already).
  const proverFiles = ['prove_worker.js', 'prover.js', 'trsprove.js', 'trsprove.wasm', 'verdict.js'];
  const sent = proverFiles.reduce((sum, file) => sum + statSync(join(site, `${file}.br`)).size, 0);
  console.log(`the prover's files: ${(sent / 1024).toFixed(0)} KiB as brotli`);
} finally {
  await browser.close();
  server.close();
}
