// The converters of the page, as ES modules that run the programs' own code
// compiled to WebAssembly. Each call makes a fresh instance of the module,
// feeds it the bytes of standard input and collects the bytes of standard
// output and standard error exactly, as the command line would see them.
import create_stream2trs from './stream2trs.js';
import { run, wasmBinaryOf } from './wasm_run.js';

// stream2trs on `input` (a Uint8Array of standard input): resolves to
// {stdout, stderr, status, stopReason}, two Uint8Arrays, the exit status
// and, after a fatal stop, why: 'too-many-lines', 'too-many-names',
// 'internal-fault' (a fault of the program) or 'input-output', else null. With
// `explain` it runs as `stream2trs --explain`: the same standard output,
// the findings on standard error before any stop line, and the status 1
// for a rejection.
export async function convert(input, { explain = false } = {}) {
  return run(create_stream2trs, 'stream2trs', input, explain ? ['--explain'] : []);
}

// Fetches the bytes of stream2trs now, so that the first conversion need not
// wait for them; resolves when they are here.
export async function loadConverter() {
  await wasmBinaryOf('stream2trs');
}

// trs2ari on `input`, a plain rewriting system: the same in ARI. Its module
// is fetched on the first call, since only an .ari file needs it.
export async function convertToAri(input) {
  const { default: create } = await import('./trs2ari.js');
  return run(create, 'trs2ari', input);
}
