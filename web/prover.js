// The prover of the page: trsprove compiled to WebAssembly, the same module
// as the command line's build, run on a printed system with the command
// line's default limits. One search gives both forms of its answer: the
// text on standard output and the JSON that --json-to writes to a file of
// the instance's own.
import create_trsprove from './trsprove.js';
import { giveBinary, run } from './wasm_run.js';

const JSON_FILE = '/answer.json';

// The bytes of trsprove.wasm, when the page fetched them itself (in
// parallel with the modules of its worker).
export function giveProver(bytes) {
  giveBinary('trsprove', bytes);
}

// trsprove on `system` (a Uint8Array, the bytes stream2trs printed):
// resolves to {stdout, stderr, status, json}, the JSON's bytes (empty when
// none was written).
export async function prove(system) {
  const answer = await run(create_trsprove, 'trsprove', system, ['--json-to', JSON_FILE],
    { read: [JSON_FILE] });
  return {
    stdout: answer.stdout, stderr: answer.stderr, status: answer.status,
    json: answer.files[JSON_FILE] ?? new Uint8Array(0),
  };
}
