// The converters of the page, as ES modules that run the programs' own code
// compiled to WebAssembly. Each call makes a fresh instance of the module,
// feeds it the bytes of standard input and collects the bytes of standard
// output and standard error exactly, as the command line would see them.
import create_stream2trs from './stream2trs.js';

const isNode = typeof process !== 'undefined' && !!(process.versions && process.versions.node);
const binaries = new Map();  // each module's bytes, fetched or read once

// The bytes of a compiled program, handed to every fresh instance, so that a
// conversion fetches nothing. (Under Node.js the module cannot find them
// itself.)
function wasmBinaryOf(name) {
  if (!binaries.has(name)) {
    const url = new URL(`./${name}.wasm`, import.meta.url);
    const bytes = isNode
      ? import('node:fs/promises').then(({ readFile }) => readFile(url))
      : fetch(url).then((response) => {
        if (!response.ok) throw new Error(`${url}: ${response.status}`);
        return response.arrayBuffer();
      });
    // A failed fetch is tried again by the next conversion.
    binaries.set(name, bytes.catch((error) => { binaries.delete(name); throw error; }));
  }
  return binaries.get(name);
}

// Why a program stopped, by the number its stop hands the page: the stop
// line of the range stop is the same for all of the first three.
const STOP_REASONS = { 1: 'too-many-lines', 2: 'too-many-names', 3: 'internal-fault', 4: 'input-output' };

// Runs a fresh instance of program `name` with the arguments `args` on the
// bytes of standard input `input`.
async function run(create, name, input, args = []) {
  const stdout = [];
  const stderr = [];
  let next = 0;
  let status = null;
  let stopReason = null;
  const options = {
    thisProgram: name,
    arguments: args,
    // At the end of input null, or the browser would prompt for more.
    stdin: () => (next < input.length ? input[next++] : null),
    stdout: (byte) => { if (byte !== null) stdout.push(byte & 255); },
    stderr: (byte) => { if (byte !== null) stderr.push(byte & 255); },
    onStop: (reason) => { stopReason = STOP_REASONS[reason] ?? 'unknown'; },
    // The exit status: the first one given, a fatal stop's 42 included.
    quit: (code, exit) => {
      if (status === null) status = code;
      throw exit;
    },
  };
  options.wasmBinary = await wasmBinaryOf(name);
  try {
    await create(options);
  } catch (thrown) {
    if (status === null) throw thrown;
  }
  return {
    stdout: Uint8Array.from(stdout), stderr: Uint8Array.from(stderr), status: status ?? 0, stopReason,
  };
}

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
