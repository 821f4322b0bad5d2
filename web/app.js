// The playground page: converts the specification in the text area as it
// changes, shows what the program printed and its exit status, and the first
// elements of the streams of an accepted specification.
import { convert, convertToAri } from './converter.js';
import { streamPrefixes, prefixLine, Unreadable } from './streams.js';
import examples from './examples.js';

const $ = (id) => document.getElementById(id);
const spec = $('spec');
const utf8 = new TextDecoder('utf-8');  // replacement characters where not UTF-8

// One character per byte, code equal to the byte. (A TextDecoder for
// "latin1" would read the bytes 0x80 to 0x9f as windows-1252.)
function byteString(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 8192) {
    text += String.fromCharCode(...bytes.subarray(at, at + 8192));
  }
  return text;
}
const DEBOUNCE_MS = 300;

let latest = 0;  // the number of the newest conversion; older ones are dropped
let shown = null;  // the standard output on display, as bytes

// The bytes stream2trs is given: the text as UTF-8, with a terminator line
// added when no line begins with "*".
function programInput(text) {
  const terminated = /(^|\n)\*/.test(text);
  if (terminated) return { bytes: new TextEncoder().encode(text), added: false };
  const ended = text === '' || text.endsWith('\n');
  return { bytes: new TextEncoder().encode(`${text}${ended ? '' : '\n'}*\n`), added: true };
}

// The lines of first elements. The system is read with one character per
// byte, as its names are bytes; each name and element is then shown
// decoded as UTF-8.
function prefixText(stdout) {
  const shownAsUtf8 = (text) => utf8.decode(Uint8Array.from(text, (c) => c.charCodeAt(0)));
  try {
    return streamPrefixes(byteString(stdout)).map((stream) => prefixLine({
      ...stream, name: shownAsUtf8(stream.name), elements: stream.elements.map(shownAsUtf8),
    })).join('\n');
  } catch (error) {
    if (error instanceof Unreadable) return '(the printed system could not be read back)';
    throw error;
  }
}

function showStatus(run) {
  const status = $('status');
  status.replaceChildren(`Exit status ${run.status}`);
  if (run.stderr.length > 0) {
    const line = document.createElement('code');
    line.id = 'stop-line';
    line.textContent = utf8.decode(run.stderr).replace(/\n$/, '');
    status.append(': ', line);
  }
}

async function convertNow() {
  const number = ++latest;
  const { bytes, added } = programInput(spec.value);
  const started = performance.now();
  let run;
  try {
    run = await convert(bytes);
  } catch (error) {
    if (number === latest) $('status').textContent = `The converter could not run: ${error.message ?? error}`;
    return;
  }
  const took = performance.now() - started;
  if (number !== latest) return;  // a newer text is on its way
  shown = run.stdout;
  $('output').textContent = utf8.decode(run.stdout);
  showStatus(run);
  $('terminator-note').hidden = !added;
  const accepted = run.status === 0 && byteString(run.stdout.subarray(0, 4)) === '(VAR';
  $('prefix').textContent = accepted ? prefixText(run.stdout) : '';
  for (const id of ['copy', 'download-trs', 'download-ari']) $(id).disabled = run.stdout.length === 0;
  $('action-note').textContent = '';
  document.body.dataset.conversions = String(number);
  document.body.dataset.lastConversionMs = took.toFixed(1);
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
    $('action-note').textContent = 'Copied.';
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
document.body.dataset.ready = 'true';
