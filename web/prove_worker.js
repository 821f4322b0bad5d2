// Proves away from the page, so that typing never waits for the prover; the
// page ends a worker whose system is stale. It is given the bytes that
// stream2trs printed (with the bytes of the prover, the first time, when
// the page fetched them) and answers with trsprove's run on them, or with
// why the prover could not run.
import { giveProver, prove } from './prover.js';

self.onmessage = async ({ data: { system, wasm = null } }) => {
  if (wasm !== null) giveProver(wasm);
  try {
    self.postMessage(await prove(system));
  } catch (error) {
    self.postMessage({ error: String(error?.message ?? error) });
  }
};
