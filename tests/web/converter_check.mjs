// Runs the WebAssembly converters under Node.js against what the command
// line must print: every end-to-end case of stream2trs (standard output,
// the stop line and the exit status), every example, a run after a fatal
// stop, and trs2ari on every example's system.
//
// Usage: node converter_check.mjs SITE_DIR CASES_DIR EXAMPLES_DIR
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, cases, examples] = process.argv.slice(2).map((p) => resolve(p));
const { convert, convertToAri } = await import(pathToFileURL(join(site, 'converter.js')).href);

const failures = [];
const same = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);
const text = (bytes) => Buffer.from(bytes).toString('latin1');

// The expected stop line: {program} is the name, {location} any hex number.
function stopPattern(template) {
  const escaped = template.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')
    .replace('\\{program\\}', 'stream2trs').replace('\\{location\\}', '(0|[1-9a-f][0-9a-f]*)');
  return new RegExp(`^${escaped}$`, 's');
}

async function check(name, input, out, err, code) {
  const run = await convert(input);
  if (run.status !== code) failures.push(`${name}: status ${run.status}, expected ${code}`);
  if (!same(run.stdout, out)) failures.push(`${name}: standard output differs`);
  if (!stopPattern(err).test(text(run.stderr))) {
    failures.push(`${name}: standard error ${JSON.stringify(text(run.stderr))}`);
  }
}

const read = (path, otherwise) => (existsSync(path) ? readFileSync(path) : otherwise);
for (const file of readdirSync(cases).filter((f) => f.endsWith('.in')).sort()) {
  const base = join(cases, file.slice(0, -3));
  await check(file, new Uint8Array(readFileSync(base + '.in')), new Uint8Array(read(base + '.out', [])),
    text(read(base + '.err', Buffer.alloc(0))), Number(text(read(base + '.code', Buffer.from('0'))).trim() || 0));
}
for (const file of readdirSync(examples).filter((f) => f.endsWith('.spec')).sort()) {
  const base = join(examples, file.slice(0, -5));
  const trs = new Uint8Array(readFileSync(base + '.trs'));
  await check(file, new Uint8Array(readFileSync(base + '.spec')), trs, '', 0);
  const ari = await convertToAri(trs);
  if (ari.status !== 0 || !text(ari.stdout).startsWith('(format TRS)\n')) {
    failures.push(`${file}: trs2ari gave status ${ari.status}: ${text(ari.stderr)}`);
  }
}
// A fatal stop leaves nothing behind: the next conversion is like the first.
const stop = await convert(new TextEncoder().encode('f(xs) = xs\n'));
const after = await convert(new Uint8Array(readFileSync(join(examples, 'zip.spec'))));
if (stop.status !== 42 || !same(after.stdout, new Uint8Array(readFileSync(join(examples, 'zip.trs'))))) {
  failures.push('a conversion after a fatal stop differs from the first');
}

for (const failure of failures) console.log(failure);
console.log(`web converters: ${failures.length === 0 ? 'ok' : `${failures.length} faults`}`);
process.exit(failures.length === 0 ? 0 : 1);
