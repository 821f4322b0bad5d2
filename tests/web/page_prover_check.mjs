// Runs the page's prover (prover.js of the built site, the module its worker
// loads) under Node.js against the native trsprove: on every example's
// system, its text and its JSON of one search must be the bytes that the
// native program prints with and without --json, at the command line's
// default limits; and a system too large for the module's memory must end
// with trsprove's one line about memory and status 2, as the native program
// does in an address space of the same size.
//
// Usage: node page_prover_check.mjs SITE_DIR NATIVE_TRSPROVE EXAMPLES_DIR
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, native, examples] = process.argv.slice(2).map((p) => resolve(p));
if (!examples) {
  console.error('usage: node page_prover_check.mjs SITE_DIR NATIVE_TRSPROVE EXAMPLES_DIR');
  process.exit(2);
}
const { prove } = await import(pathToFileURL(join(site, 'prover.js')).href);

const failures = [];
function expect(what, got, want) {
  const [g, w] = [JSON.stringify(got), JSON.stringify(want)];
  if (g !== w) failures.push(`${what}:\n  got  ${g}\n  want ${w}`);
}
const text = (bytes) => Buffer.from(bytes).toString('utf8');

for (const file of readdirSync(examples).filter((f) => f.endsWith('.trs')).sort()) {
  const system = readFileSync(join(examples, file));
  const answer = await prove(new Uint8Array(system));
  const plain = spawnSync(native, [], { input: system });
  const json = spawnSync(native, ['--json'], { input: system });
  expect(`${file}: status`, answer.status, plain.status);
  expect(`${file}: text`, text(answer.stdout), text(plain.stdout));
  expect(`${file}: JSON`, text(answer.json), text(json.stdout));
  expect(`${file}: standard error`, text(answer.stderr), '');
}

// One rule of 30,000 arguments: the path order's encoding needs far more
// than the 2 GiB that the module's memory may grow to.
const dir = mkdtempSync(join(tmpdir(), 'page-prover-'));
try {
  const args = Array(30000).fill('c').join(',');
  const wide = Buffer.from(`(VAR)\n(RULES\nf(${args}) -> f(${args})\n)\n`);
  const memoryLine = 'trsprove: not enough memory for this input\n';
  const answer = await prove(new Uint8Array(wide));
  expect('too large for memory: status', answer.status, 2);
  expect('too large for memory: standard error', text(answer.stderr), memoryLine);
  expect('too large for memory: standard output', text(answer.stdout), '');
  const path = join(dir, 'wide.trs');
  writeFileSync(path, wide);
  const limited = spawnSync('bash', ['-c', 'ulimit -v 2097152 && exec "$0" "$1"', native, path]);
  expect('too large for memory, natively: status', limited.status, 2);
  expect('too large for memory, natively: standard error', text(limited.stderr), memoryLine);
} finally {
  rmSync(dir, { recursive: true, force: true });
}

for (const failure of failures) console.log(failure);
if (failures.length > 0) {
  console.log(`page prover: ${failures.length} failed`);
  process.exit(1);
}
console.log('page prover: ok');
