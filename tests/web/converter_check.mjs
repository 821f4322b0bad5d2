// Runs the WebAssembly converters, as the page serves them, under Node.js
// against what the command line prints: every end-to-end case of stream2trs
// and every example, both against its expected files and against a run of
// the native program on the same input (standard output and exit status
// exactly, the stop line with only its location masked), a run after a
// fatal stop, the same with --explain as the page runs it, and trs2ari on
// its own end-to-end cases and on every example's system.
//
// Usage: node converter_check.mjs SITE_DIR CASES_DIR EXAMPLES_DIR NATIVE_STREAM2TRS NATIVE_TRS2ARI TRS2ARI_CASES_DIR
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, cases, examples, native, nativeAri, ariCases] = process.argv.slice(2).map((p) => resolve(p));
if (!ariCases) {
  console.error('usage: node converter_check.mjs SITE_DIR CASES_DIR EXAMPLES_DIR NATIVE_STREAM2TRS NATIVE_TRS2ARI TRS2ARI_CASES_DIR');
  process.exit(2);
}
const { convert, convertToAri } = await import(pathToFileURL(join(site, 'converter.js')).href);

const failures = [];
const same = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);
const text = (bytes) => Buffer.from(bytes).toString('latin1');

// The expected stop line: {program} is the name, {location} any hex number.
function stopPattern(template, program) {
  const escaped = template.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')
    .replace('\\{program\\}', program).replace('\\{location\\}', '(0|[1-9a-f][0-9a-f]*)');
  return new RegExp(`^${escaped}$`, 's');
}

// The native program on the same input, under the same name.
function nativeRun(program, name, input) {
  const run = spawnSync(program, [], { input, argv0: name, maxBuffer: 1 << 26 });
  return { stdout: new Uint8Array(run.stdout), stderr: text(run.stderr), status: run.status };
}
const masked = (line) => line.replace(/ at [0-9a-f]+\)\n$/, ' at LOCATION)\n');

function sameAsNative(name, run, native) {
  if (run.status !== native.status) failures.push(`${name}: status ${run.status}, native ${native.status}`);
  if (!same(run.stdout, native.stdout)) failures.push(`${name}: standard output differs from the native program's`);
  if (masked(text(run.stderr)) !== masked(native.stderr)) {
    failures.push(`${name}: standard error ${JSON.stringify(text(run.stderr))}, native ${JSON.stringify(native.stderr)}`);
  }
}

const programs = {
  stream2trs: { run: convert, native },
  trs2ari: { run: convertToAri, native: nativeAri },
};

async function check(program, name, input, out, err, code) {
  const run = await programs[program].run(input);
  sameAsNative(name, run, nativeRun(programs[program].native, program, input));
  if (run.status !== code) failures.push(`${name}: status ${run.status}, expected ${code}`);
  if (!same(run.stdout, out)) failures.push(`${name}: standard output differs`);
  if (!stopPattern(err, program).test(text(run.stderr))) {
    failures.push(`${name}: standard error ${JSON.stringify(text(run.stderr))}`);
  }
}

// Each case: NAME.in beside NAME.out, and where the run fails NAME.err and
// NAME.code.
const read = (path, otherwise) => (existsSync(path) ? readFileSync(path) : otherwise);
async function checkCases(program, dir) {
  for (const file of readdirSync(dir).filter((f) => f.endsWith('.in')).sort()) {
    const base = join(dir, file.slice(0, -3));
    await check(program, `${program} ${file}`, new Uint8Array(readFileSync(base + '.in')),
      new Uint8Array(read(base + '.out', [])), text(read(base + '.err', Buffer.alloc(0))),
      Number(text(read(base + '.code', Buffer.from('0'))).trim() || 0));
  }
}
await checkCases('stream2trs', cases);
await checkCases('trs2ari', ariCases);
for (const file of readdirSync(examples).filter((f) => f.endsWith('.spec')).sort()) {
  const base = join(examples, file.slice(0, -5));
  const trs = new Uint8Array(readFileSync(base + '.trs'));
  await check('stream2trs', file, new Uint8Array(readFileSync(base + '.spec')), trs, '', 0);
  const ari = await convertToAri(trs);
  sameAsNative(`${file} through trs2ari`, ari, nativeRun(nativeAri, 'trs2ari', trs));
  if (ari.status !== 0 || !text(ari.stdout).startsWith('; renamed ":" to cons\n(format TRS)\n')) {
    failures.push(`${file}: trs2ari gave status ${ari.status}: ${text(ari.stderr)}`);
  }
}
// A fatal stop leaves nothing behind: the next conversion is like the first.
const stop = await convert(new TextEncoder().encode('f(xs) = xs\n'));
const after = await convert(new Uint8Array(readFileSync(join(examples, 'zip.spec'))));
if (stop.status !== 42 || !same(after.stdout, new Uint8Array(readFileSync(join(examples, 'zip.trs'))))) {
  failures.push('a conversion after a fatal stop differs from the first');
}

// The module says why it stopped, which the range stop's line does not.
const encoded = (text) => new TextEncoder().encode(text);
const manyNames = Array.from({ length: 92 }, (_, k) => `c${k} = :(0,c${k})`).join('\n');
for (const [what, input, reason] of [
  ['101 lines', 'f(xs) = xs\n'.repeat(101), 'too-many-lines'],
  ['92 names', `${manyNames}\n*\n`, 'too-many-names'],
  ['no terminator', 'f(xs) = xs\n', 'input-output'],
  ['an accepted text', 'f(xs) = xs\n*\n', null],
]) {
  for (const explain of [false, true]) {
    const got = (await convert(encoded(input), { explain })).stopReason;
    if (got !== reason) failures.push(`${what}${explain ? ' with --explain' : ''}: stop reason ${got}, not ${reason}`);
  }
}

// The page runs stream2trs with --explain: every case and example gives
// what the native program gives with it, and, read as the page reads it,
// what the program gives without it.
const { plainRun } = await import(pathToFileURL(join(site, 'outcome.js')).href);
const inputs = [
  ...readdirSync(cases).filter((f) => f.endsWith('.in')).map((f) => join(cases, f)),
  ...readdirSync(examples).filter((f) => f.endsWith('.spec')).map((f) => join(examples, f)),
].sort();
for (const file of inputs) {
  const input = new Uint8Array(readFileSync(file));
  const run = await convert(input, { explain: true });
  const explained = spawnSync(native, ['--explain'], { input, argv0: 'stream2trs', maxBuffer: 1 << 26 });
  sameAsNative(`${file} with --explain`, run,
    { stdout: new Uint8Array(explained.stdout), stderr: text(explained.stderr), status: explained.status });
  sameAsNative(`${file} with --explain, as the page shows it`, plainRun(run), nativeRun(native, 'stream2trs', input));
}

for (const failure of failures) console.log(failure);
console.log(`web converters: ${failures.length === 0 ? 'ok' : `${failures.length} faults`}`);
process.exit(failures.length === 0 ? 0 : 1);
