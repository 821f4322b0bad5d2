// The playground page: converts the specification in the text area as it
// changes, shows what the program printed and its exit status, and the first
// elements of the streams of an accepted specification.
import { convert, convertToAri } from './converter.js';
import { byteString } from './streams.js';
import examples from './examples.js';

const $ = (id) => document.getElementById(id);
const spec = $('spec');
// Replacement characters where not UTF-8; a leading byte-order mark is shown,
// as it is part of the bytes.
const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
const DEBOUNCE_MS = 300;

let latest = 0;  // the number of the newest conversion; older ones are dropped
let shown = new Uint8Array(0);  // the standard output on display, as bytes
let rewriting = null;  // the worker computing the first elements, if any

// The bytes stream2trs is given: the text as UTF-8, with a terminator line
// added when no line begins with "*".
function programInput(text) {
  const terminated = /(^|\n)\*/.test(text);
  if (terminated) return { bytes: new TextEncoder().encode(text), added: false };
  const ended = text === '' || text.endsWith('\n');
  return { bytes: new TextEncoder().encode(`${text}${ended ? '' : '\n'}*\n`), added: true };
}

function markDone(what, number) {
  document.body.dataset[what] = String(number);
}

// The first elements of the streams of an accepted system, computed in a
// worker; a newer conversion ends it.
function showPrefixes(stdout, number) {
  rewriting?.terminate();
  rewriting = null;
  $('prefix').textContent = '';
  if (stdout === null) {
    markDone('prefixes', number);
    return;
  }
  $('prefix').textContent = 'rewriting…';
  const worker = new Worker(new URL('./prefix_worker.js', import.meta.url), { type: 'module' });
  rewriting = worker;
  const finish = (text) => {
    worker.terminate();
    if (rewriting !== worker) return;
    rewriting = null;
    $('prefix').textContent = text;
    markDone('prefixes', number);
  };
  worker.onmessage = ({ data }) => finish(data);
  worker.onerror = (event) => {
    event.preventDefault();
    finish(`(the first elements could not be computed: ${event.message})`);
  };
  worker.postMessage(stdout);
}

function setStatus(...parts) {
  const status = $('status');
  const text = parts.map((part) => (typeof part === 'string' ? part : part.textContent)).join('');
  if (status.textContent !== text) status.replaceChildren(...parts);  // announce changes only
}

function showStatus(run) {
  if (run.stderr.length === 0) {
    setStatus(`Exit status ${run.status}`);
    return;
  }
  const line = document.createElement('code');
  line.id = 'stop-line';
  line.textContent = utf8.decode(run.stderr).replace(/\n$/, '');
  setStatus(`Exit status ${run.status}: `, line);
}

function showOutput(stdout, accepted) {
  shown = stdout;
  $('output').textContent = utf8.decode(stdout);
  $('copy').disabled = stdout.length === 0;
  // Only a rewriting system is worth a .trs file, or can become an .ari one.
  $('download-trs').disabled = !accepted;
  $('download-ari').disabled = !accepted;
  $('action-note').textContent = '';
}

async function convertNow() {
  const number = ++latest;
  const { bytes, added } = programInput(spec.value);
  const started = performance.now();
  let run;
  try {
    run = await convert(bytes);
  } catch (error) {
    if (number !== latest) return;
    showOutput(new Uint8Array(0), false);
    setStatus(`The converter could not run: ${error.message ?? error}`);
    showPrefixes(null, number);
    markDone('conversions', number);
    return;
  }
  const took = performance.now() - started;
  if (number !== latest) return;  // a newer text is on its way
  const accepted = run.status === 0 && byteString(run.stdout.subarray(0, 5)) === '(VAR ';
  showOutput(run.stdout, accepted);
  showStatus(run);
  $('terminator-note').hidden = !added;
  showPrefixes(accepted ? run.stdout : null, number);
  document.body.dataset.lastConversionMs = took.toFixed(1);
  markDone('conversions', number);
}

let timer = null;
function convertSoon() {
  clearTimeout(timer);
  timer = setTimeout(convertNow, DEBOUNCE_MS);
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

for (const { name } of examples) {
  const option = document.createElement('option');
  option.value = name;
  option.textContent = name;
  $('example').append(option);
}
$('example').addEventListener('change', () => {
  const chosen = examples.find((e) => e.name === $('example').value);
  if (!chosen) return;
  spec.value = chosen.text;
  clearTimeout(timer);
  convertNow();
});
spec.addEventListener('input', convertSoon);
$('convert').addEventListener('click', () => { clearTimeout(timer); convertNow(); });
$('copy').addEventListener('click', async () => {
  try {
    await navigator.clipboard.writeText(utf8.decode(shown));
    $('action-note').textContent = 'Copied as text.';
  } catch {
    $('action-note').textContent = 'The browser did not allow copying.';
  }
});
$('download-trs').addEventListener('click', () => download(shown, 'stream.trs'));
$('download-ari').addEventListener('click', async () => {
  const ari = await convertToAri(shown);
  if (ari.status === 0) {
    download(ari.stdout, 'stream.ari');
    $('action-note').textContent = '';
  } else {
    $('action-note').textContent = utf8.decode(ari.stderr).trim();
  }
});
// Text the browser kept in the text area over a reload is converted at once.
if (spec.value !== '') convertNow();
document.body.dataset.ready = 'true';
