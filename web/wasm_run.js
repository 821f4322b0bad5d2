// Runs a program compiled to WebAssembly as the command line would: a fresh
// instance for each run, fed the bytes of standard input, with the bytes of
// standard output and standard error collected exactly.
const isNode = typeof process !== 'undefined' && !!(process.versions && process.versions.node);
const binaries = new Map();  // each module's bytes, fetched or read once

// The bytes of a compiled program, handed to every fresh instance, so that a
// conversion fetches nothing. (Under Node.js the module cannot find them
// itself.)
export function wasmBinaryOf(name) {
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

// Hands in the bytes of program `name`, fetched elsewhere, so that a run
// fetches them no more.
export function giveBinary(name, bytes) {
  binaries.set(name, Promise.resolve(bytes));
}

// Why a program stopped, by the number its stop hands the page: the stop
// line of the range stop is the same for all of the first three.
const STOP_REASONS = { 1: 'too-many-lines', 2: 'too-many-names', 3: 'internal-fault', 4: 'input-output' };

// Runs a fresh instance of program `name` with the arguments `args` on the
// bytes of standard input `input`. The files named in `read` that the run
// wrote are handed back as `files`, each path with its bytes.
export async function run(create, name, input, args = [], { read = [] } = {}) {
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
  const files = {};
  for (const path of read) {
    try {
      files[path] = options.FS.readFile(path);
    } catch { /* not written */ }
  }
  return {
    stdout: Uint8Array.from(stdout), stderr: Uint8Array.from(stderr), status: status ?? 0, stopReason,
    ...(read.length > 0 ? { files } : {}),
  };
}
