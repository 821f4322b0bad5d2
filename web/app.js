// The playground page: converts the specification in the text area as it
// changes, says in words what came of it and where it failed, shows the
// first elements of the streams of an accepted specification and what the
// program printed, keeps the text over a reload, and shares it as a link.
import { convert, convertToAri, failingLine, loadConverter } from './converter.js';
import {
  cutLines, downloadName, outcomeOf, renamingNote, renamingsOf, MAX_LINE_BYTES,
} from './outcome.js';
import { fragmentOf, textOfFragment } from './share.js';
import { byteString } from './streams.js';
import examples from './examples.js';

const $ = (id) => document.getElementById(id);
const spec = $('spec');
// Replacement characters where not UTF-8; a leading byte-order mark is shown,
// as it is part of the bytes.
const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
const DEBOUNCE_MS = 300;
const STORAGE_KEY = 'stream2trs.specification';
const ICONS = { accepted: '✓', rejected: '✗', stopped: '■', failed: '!', loading: '…', idle: '○' };
// The work the rewriter may spend on each element of a stream.
const BUDGET_PER_ELEMENT = 2500;

let latest = 0;  // the number of the newest conversion; older ones are dropped
let shown = { stdout: new Uint8Array(0), stderr: new Uint8Array(0) };  // the run on display
let accepted = false;
let ari = null;  // the promise of the ARI run of the system on display
let chosenExample = null;  // the example last chosen, while its text stands unchanged
let rewriting = null;  // the worker computing the first elements, if any
let sharedText = null;  // the text of the share link in the address, if any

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

// The work is kept local: a reload or Back finds the text again. Storage
// may be refused (a private window, a full quota); the page works on.
function keepText() {
  // A shared link in the address no longer holds the text once it changed,
  // and would bring back the old text at a reload.
  if (/^#[zt]=/.test(location.hash) && spec.value !== sharedText) {
    history.replaceState(null, '', location.pathname + location.search);
  }
  try {
    localStorage.setItem(STORAGE_KEY, spec.value);
  } catch { /* not kept */ }
}

function keptText() {
  try {
    return localStorage.getItem(STORAGE_KEY);
  } catch {
    return null;
  }
}

// The line numbers beside the text area, with the failing line and the
// lines cut at 255 bytes marked.
function drawGutter(failing = null) {
  const gutter = $('gutter');
  const count = spec.value.split('\n').length;
  const cut = new Set(cutLines(spec.value));
  if (gutter.children.length !== count) {
    gutter.replaceChildren(...Array.from({ length: count }, (_, k) => {
      const number = document.createElement('div');
      number.textContent = String(k + 1);
      return number;
    }));
  }
  Array.from(gutter.children).forEach((number, k) => {
    number.classList.toggle('failing', k + 1 === failing);
    number.classList.toggle('cut', cut.has(k + 1));
  });
  gutter.dataset.failing = failing === null ? '' : String(failing);
  gutter.scrollTop = spec.scrollTop;
}

function showCutLines() {
  const cut = cutLines(spec.value);
  const note = $('cut-note');
  note.hidden = cut.length === 0;
  if (cut.length === 0) return;
  const which = cut.length === 1 ? `Line ${cut[0]} is` : `Lines ${cut.join(', ')} are`;
  note.textContent = `${which} longer than ${MAX_LINE_BYTES} bytes: the program keeps the ` +
    `first ${MAX_LINE_BYTES} bytes of a line and drops the rest.`;
}

function elementCount() {
  return Number($('count').value);
}

// The first elements of the streams of an accepted system, computed in a
// worker; a newer conversion ends it. Without a system the box says why it
// is empty.
function showPrefixes(stdout, number, whyEmpty = '') {
  rewriting?.terminate();
  rewriting = null;
  const box = $('prefix');
  box.classList.toggle('empty', stdout === null);
  if (stdout === null) {
    box.textContent = whyEmpty;
    markDone('prefixes', number);
    return;
  }
  box.textContent = 'rewriting…';
  const worker = new Worker(new URL('./prefix_worker.js', import.meta.url), { type: 'module' });
  rewriting = worker;
  const finish = (text) => {
    worker.terminate();
    if (rewriting !== worker) return;
    rewriting = null;
    const none = text === '';
    box.classList.toggle('empty', none);
    box.textContent = none ? 'No stream is defined without arguments, so there are no ' +
      'elements to show.' : text;
    markDone('prefixes', number);
  };
  worker.onmessage = ({ data }) => finish(data);
  worker.onerror = (event) => {
    event.preventDefault();
    finish(`(the first elements could not be computed: ${event.message})`);
  };
  const count = elementCount();
  worker.postMessage({ stdout, count, budget: count * BUDGET_PER_ELEMENT });
}

function setStatus(kind, words) {
  const status = $('status');
  const icon = document.createElement('span');
  icon.className = 'icon';
  icon.setAttribute('aria-hidden', 'true');
  icon.textContent = ICONS[kind];
  status.className = kind;
  // Changed only when the words change, so that the live region announces
  // each new outcome once.
  if (status.textContent !== `${icon.textContent} ${words}`) status.replaceChildren(icon, ` ${words}`);
}

function showStop(outcome, stderr) {
  $('stop').hidden = outcome.kind !== 'stopped' && stderr.length === 0;
  $('stop-line').textContent = utf8.decode(stderr).replace(/\n$/, '');
  $('stop-explanation').textContent = outcome.explanation;
}

function showOutput(run) {
  shown = run;
  $('output').textContent = utf8.decode(run.stdout);
  $('exit-status').textContent = `Exit status ${run.status}`;
  $('copy').disabled = run.stdout.length === 0 && run.stderr.length === 0;
  $('download-trs').disabled = !accepted;
  $('download-ari').disabled = true;
  $('action-note').textContent = '';
  $('ari-note').hidden = true;
  $('ari-note').textContent = '';
}

// Why hd or tl can have two arities in a printed system, where trs2ari
// does not say so itself: a function of the user's own of that name.
function clashHint(why) {
  const clash = /^\d+:\d+: symbol (hd|tl) has /.exec(why);
  if (!clash || why.includes('empty name')) return '';
  return ` A function of your own named ${clash[1]} clashes with the ${clash[1]} that observes ` +
    'streams: give it another name.';
}

// The ARI form of an accepted system, made once it is accepted: the button
// is offered when trs2ari converts it, with a note on the names it renamed,
// and otherwise stays off with the reason.
function prepareAri(stdout, number) {
  ari = convertToAri(stdout);
  ari.then((run) => {
    if (number !== latest) return;
    const note = $('ari-note');
    if (run.status === 0) {
      $('download-ari').disabled = false;
      note.textContent = renamingNote(renamingsOf(utf8.decode(run.stdout)));
    } else {
      $('download-ari').disabled = true;
      const why = utf8.decode(run.stderr).trim().replace(/^trs2ari: /, '');
      const place = /^(\d+):\d+: /.exec(why);
      const rule = place ? utf8.decode(stdout).split('\n')[Number(place[1]) - 1] : undefined;
      note.textContent = `No .ari: ${why.replace(/^\d+:\d+: /, '')}` +
        (rule === undefined ? '.' : `, in the rule ${rule} of the system.`) +
        clashHint(why);
    }
    note.hidden = note.textContent === '';
    markDone('ari', number);
  }, (error) => {
    if (number !== latest) return;
    $('ari-note').hidden = false;
    $('ari-note').textContent = `No .ari: trs2ari could not run (${error.message ?? error}).`;
    markDone('ari', number);
  });
}

async function convertNow() {
  const number = ++latest;
  const text = spec.value;
  const { bytes, added } = programInput(text);
  const started = performance.now();
  let run;
  try {
    run = await convert(bytes);
  } catch (error) {
    if (number !== latest) return;
    accepted = false;
    showOutput({ stdout: new Uint8Array(0), stderr: new Uint8Array(0), status: 0 });
    setStatus('failed', `The converter could not run: ${error.message ?? error}`);
    showPrefixes(null, number, 'The converter could not run.');
    markDone('conversions', number);
    return;
  }
  const took = performance.now() - started;
  if (number !== latest) return;  // a newer text is on its way
  accepted = run.status === 0 && byteString(run.stdout.subarray(0, 5)) === '(VAR ';
  const rejected = run.status === 0 && !accepted;
  const failing = rejected ? await failingLine(bytes) : null;
  if (number !== latest) return;
  const outcome = outcomeOf(run, text, failing);
  showOutput(run);
  setStatus(outcome.kind, outcome.words);
  showStop(outcome, run.stderr);
  $('terminator-note').hidden = !added;
  showCutLines();
  drawGutter(outcome.line);
  showPrefixes(accepted ? run.stdout : null, number, outcome.kind === 'stopped'
    ? 'The program stopped, so no stream is defined.'
    : 'The specification was rejected, so no stream is defined.');
  if (accepted) prepareAri(run.stdout, number);
  document.body.dataset.lastConversionMs = took.toFixed(1);
  markDone('conversions', number);
}

let timer = null;
function convertSoon() {
  clearTimeout(timer);
  timer = setTimeout(convertNow, DEBOUNCE_MS);
}

function convertAtOnce() {
  clearTimeout(timer);
  convertNow();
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

// Replaces the whole text as an edit of the text area, so that the
// browser's own undo brings the text before it back.
function replaceText(text) {
  spec.focus();
  spec.select();
  if (!document.execCommand('insertText', false, text) || spec.value !== text) spec.value = text;
  spec.setSelectionRange(0, 0);
  spec.scrollTop = 0;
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
  replaceText(chosen.text);
  chosenExample = chosen;
  keepText();
  drawGutter();
  convertAtOnce();
});
spec.addEventListener('input', () => {
  keepText();
  drawGutter(Number($('gutter').dataset.failing) || null);
  convertSoon();
});
spec.addEventListener('scroll', () => { $('gutter').scrollTop = spec.scrollTop; });
spec.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    convertAtOnce();
  }
});
$('convert').addEventListener('click', convertAtOnce);
$('count').addEventListener('change', () => {
  showPrefixes(accepted ? shown.stdout : null, latest, $('prefix').textContent);
});

$('share').addEventListener('click', async () => {
  const note = $('share-note');
  const fragment = await fragmentOf(spec.value);
  sharedText = spec.value;
  history.replaceState(null, '', fragment);
  try {
    await navigator.clipboard.writeText(location.href);
    note.textContent = 'The link to this specification is in the address bar and was copied.';
  } catch {
    note.textContent = 'The link to this specification is in the address bar; the browser ' +
      'did not allow copying it.';
  }
});
$('copy').addEventListener('click', async () => {
  const text = utf8.decode(shown.stdout) + utf8.decode(shown.stderr);
  try {
    await navigator.clipboard.writeText(text);
    $('action-note').textContent = 'Copied as text.';
  } catch {
    $('action-note').textContent = 'The browser did not allow copying.';
  }
});
const fileName = (extension) => `${downloadName(spec.value, chosenExample)}.${extension}`;
$('download-trs').addEventListener('click', () => download(shown.stdout, fileName('trs')));
$('download-ari').addEventListener('click', async () => {
  const run = await ari;
  if (run?.status === 0) download(run.stdout, fileName('ari'));
});

// The text to start with: a shared link's, else the text kept from the last
// visit, else what the browser kept in the text area.
async function startingText() {
  const shared = await textOfFragment(location.hash);
  if (shared instanceof Error) {
    $('share-note').textContent = `The specification of this link could not be read: ${shared.message}.`;
  } else if (shared !== null) {
    sharedText = shared;
    return shared;
  }
  return keptText() ?? spec.value;
}

const text = await startingText();
if (text !== spec.value) spec.value = text;
keepText();
drawGutter();
showCutLines();
try {
  await loadConverter();
  if (spec.value === '') {
    setStatus('idle', 'Ready: write a specification or choose an example.');
  }
} catch (error) {
  setStatus('failed', `The converter could not be loaded: ${error.message ?? error}`);
}
if (spec.value !== '') await convertNow();
document.body.dataset.ready = 'true';
