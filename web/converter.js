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

// Runs a fresh instance of program `name` on the bytes of standard input
// `input`: its `main`, or, given `call`, that function of the instance once
// it is ready, whose result is `value`.
async function run(create, name, input, { args = [], call = null } = {}) {
  const stdout = [];
  const stderr = [];
  let next = 0;
  let status = null;
  const options = {
    thisProgram: name,
    arguments: args,
    noInitialRun: call !== null,
    // At the end of input null, or the browser would prompt for more.
    stdin: () => (next < input.length ? input[next++] : null),
    stdout: (byte) => { if (byte !== null) stdout.push(byte & 255); },
    stderr: (byte) => { if (byte !== null) stderr.push(byte & 255); },
    // The exit status: the first one given, a fatal stop's 42 included.
    quit: (code, exit) => {
      if (status === null) status = code;
      throw exit;
    },
  };
  options.wasmBinary = await wasmBinaryOf(name);
  let value = null;
  try {
    const instance = await create(options);
    if (call !== null) value = instance[call]();
  } catch (thrown) {
    if (status === null) throw thrown;
  }
  return {
    stdout: Uint8Array.from(stdout), stderr: Uint8Array.from(stderr), status: status ?? 0, value,
  };
}

// stream2trs on `input` (a Uint8Array of standard input): resolves to
// {stdout, stderr, status}, two Uint8Arrays and the exit status.
export async function convert(input) {
  return run(create_stream2trs, 'stream2trs', input);
}

// Where stream2trs found `input` at fault: the input line, counted from 0,
// of the first equation that failed, or null when it passed, when the checks
// know no line, or when the run stopped.
export async function failingLine(input) {
  const { value, status } = await run(create_stream2trs, 'stream2trs', input,
    { call: '_stream2trs_failing_line' });
  return status === 0 && value !== null && value >= 0 ? value : null;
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
