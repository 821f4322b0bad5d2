// Runs the WebAssembly trsprove under Node.js against the native program:
// every example and every tenth system of each corpus (the tenth, the
// twentieth and so on by sorted name, which the native program answers in
// a few seconds each), as text and with --json, each example's system also
// through standard input, and inputs that fail. Standard output, standard error and the
// exit status must be the same byte for byte. The time limit is generous
// so that the solver's conflict limits decide the answer, not the clock.
//
// Usage: node trsprove_check.mjs WASM_TRSPROVE_JS NATIVE_TRSPROVE EXAMPLES_DIR CORPUS_DIR...
import { readFileSync, readdirSync } from 'node:fs';
import { spawn } from 'node:child_process';
import { join, resolve } from 'node:path';

const [wasm, native, examples, ...corpora] = process.argv.slice(2).map((p) => resolve(p));
if (corpora.length === 0) {
  console.error('usage: node trsprove_check.mjs WASM_TRSPROVE_JS NATIVE_TRSPROVE EXAMPLES_DIR CORPUS_DIR...');
  process.exit(2);
}

const systemsIn = (dir) => readdirSync(dir).filter((f) => f.endsWith('.trs')).sort().map((f) => join(dir, f));
const everyTenth = (files) => files.filter((_, i) => i % 10 === 9);

// Each run: a name for the report, the arguments after the time limit, and
// what goes to standard input.
const timeLimit = ['--time-limit', '60'];
const runs = [];
for (const file of [...systemsIn(examples), ...corpora.flatMap((dir) => everyTenth(systemsIn(dir)))]) {
  runs.push({ name: file, args: [file] });
  runs.push({ name: `${file} --json`, args: ['--json', file] });
}
for (const file of systemsIn(examples)) {
  runs.push({ name: `${file} from standard input`, args: [], input: readFileSync(file) });
}
runs.push({ name: 'a rule cut short', args: ['--json'], input: Buffer.from('(VAR x)\n(RULES\n  f(x) ->\n') });
runs.push({ name: 'a missing file', args: [join(examples, 'missing.trs')] });
runs.push({ name: 'an unknown option', args: ['--fast', join(examples, 'zip.trs')] });

function run(program, args, input) {
  return new Promise((done, failed) => {
    const child = spawn(program, args, { stdio: [input ? 'pipe' : 'ignore', 'pipe', 'pipe'] });
    const out = [];
    const err = [];
    child.stdout.on('data', (chunk) => out.push(chunk));
    child.stderr.on('data', (chunk) => err.push(chunk));
    child.on('error', failed);
    child.on('close', (status, signal) => done({ stdout: Buffer.concat(out), stderr: Buffer.concat(err), status, signal }));
    if (input) {
      // A program that stops early leaves the rest of its input unread.
      child.stdin.on('error', (error) => { if (error.code !== 'EPIPE') failed(error); });
      child.stdin.end(input);
    }
  });
}

const failures = [];
let slowest = { seconds: 0, name: '' };
async function compare({ name, args, input }) {
  const started = Date.now();
  const mine = await run(native, [...timeLimit, ...args], input);
  const seconds = (Date.now() - started) / 1000;
  if (seconds > slowest.seconds) slowest = { seconds, name };
  const theirs = await run(process.execPath, [wasm, ...timeLimit, ...args], input);
  if (theirs.status !== mine.status) {
    failures.push(`${name}: status ${theirs.status ?? theirs.signal}, native ${mine.status ?? mine.signal}`);
  }
  if (!theirs.stdout.equals(mine.stdout)) failures.push(`${name}: standard output differs from the native program's`);
  if (!theirs.stderr.equals(mine.stderr)) {
    failures.push(`${name}: standard error ${JSON.stringify(theirs.stderr.toString())}, native ${JSON.stringify(mine.stderr.toString())}`);
  }
}

// Two runs at a time: the machine may have no more cores than that.
const started = Date.now();
const queue = [...runs];
await Promise.all([0, 1].map(async () => {
  while (queue.length > 0) await compare(queue.shift());
}));

for (const failure of failures) console.log(failure);
const took = `${Math.round((Date.now() - started) / 1000)} s, slowest native run ${slowest.seconds.toFixed(1)} s`;
console.log(`web trsprove: ${failures.length === 0 ? 'ok' : `${failures.length} faults`} (${runs.length} runs against the native program, ${took})`);
process.exit(failures.length === 0 ? 0 : 1);
