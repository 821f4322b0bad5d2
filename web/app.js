// The playground page: converts the specification in the text area as it
// changes, says in words what came of it and where it failed, shows the
// first elements of the streams of an accepted specification and what the
// program printed, keeps the text over a reload, and shares it as a link.
import { convert, convertToAri, loadConverter } from './converter.js';
import {
  ariFaultWords, cutLines, downloadName, outcomeOf, placeWords, plainRun, renamingNote, renamingsOf,
  MAX_LINE_BYTES,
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
const ICONS = {
  accepted: '✓', warned: '⚠', rejected: '✗', stopped: '■', failed: '!', loading: '…', idle: '○',
};
// The work the rewriter may spend on each element of a stream.
const BUDGET_PER_ELEMENT = 2500;
// What the streams box says instead of elements that the rules leave open.
const UNDETERMINED = 'The elements are not determined by the specification: its rules overlap, ' +
  'and an observation of a stream has two values, so what comes depends on the order of rewriting.';

let latest = 0;  // the number of the newest conversion; older ones are dropped
let shown = { stdout: new Uint8Array(0), stderr: new Uint8Array(0) };  // the run on display
let accepted = false;
let ari = null;  // the promise of the ARI run of the system on display
let chosenExample = null;  // the example last chosen, while its text stands unchanged
let rewriting = null;  // the worker computing the first elements, if any
let sharedText = null;  // the text of the share link in the address, if any
let shownText = '';  // the text whose conversion is on display
let replacing = false;  // while the text area is given a whole new text
let proving = null;  // the worker running the prover, if any
let proverBinary = null;  // the promise of the bytes of trsprove.wasm, once fetched
let verdictWords = null;  // the promise of the module that words the verdict
let proof = null;  // the prover's answer on display: its JSON bytes
let verdictLines = new Set();  // the lines the verdict is about, marked beside the text
let undetermined = -1;  // the conversion whose elements the rules leave undetermined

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
    $('share-note').textContent = '';
  }
  // A shared text, opened and not changed, is not kept over one's own.
  if (spec.value === sharedText && /^#[zt]=/.test(location.hash)) return;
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
    number.classList.toggle('in-verdict', verdictLines.has(k + 1));
  });
  alignGutter();
}

// The numbers scroll with the text. A horizontal scroll bar of the text
// area (a wide line) takes height from its lines, so the numbers get the
// same room at their foot, or the last ones would sit beside other lines.
function alignGutter() {
  const gutter = $('gutter');
  const bar = spec.offsetHeight - spec.clientHeight;
  gutter.style.paddingBottom = `calc(0.5rem + ${bar}px)`;
  gutter.scrollTop = spec.scrollTop;
  // The marks behind the text get the room of both scroll bars, so that
  // they can scroll as far as the text does.
  const marks = $('marks');
  marks.style.paddingBottom = `calc(0.5rem + ${bar}px)`;
  marks.style.paddingRight = `calc(0.5rem + ${spec.offsetWidth - spec.clientWidth}px)`;
  marks.scrollTop = spec.scrollTop;
  marks.scrollLeft = spec.scrollLeft;
}

// Where a place of the program's input (a line from 1 and a column of
// bytes from 1) lies in the text area: the range of characters of the
// token that starts there, at least one character unless the line ends
// there.
const encoder = new TextEncoder();
function rangeOf({ line, column }) {
  const lines = spec.value.split('\n');
  const row = Math.min(line, lines.length) - 1;
  let start = lines.slice(0, row).reduce((sum, l) => sum + l.length + 1, 0);
  let bytes = 1;
  for (const character of lines[row]) {
    if (bytes >= column) break;
    bytes += encoder.encode(character).length;
    start += character.length;
  }
  const end = /^[^ (),=\n]*/.exec(spec.value.slice(start))[0].length || (/^[^\n]/.test(spec.value.slice(start)) ? 1 : 0);
  return { start, end: start + end };
}

// The mark behind the text at a place: the text itself, unseen, in the
// same type and room as the text area, with the token there highlighted.
// (A text area cannot style a part of its text.) Null clears it.
function markPlace(place, severity = 'error') {
  const marks = $('marks');
  if (place === null) {
    marks.replaceChildren();
    return null;
  }
  const { start, end } = rangeOf(place);
  const mark = document.createElement('mark');
  mark.className = severity;
  // A place at the end of a line gets a blank's width.
  mark.textContent = spec.value.slice(start, end) || ' ';
  // A zero-width space gives an empty last line its height, as the text
  // area gives it.
  marks.replaceChildren(spec.value.slice(0, start), mark, `${spec.value.slice(end)}\u200b`);
  alignGutter();
  return mark;
}

// Moves the cursor to a place, selecting its token, and scrolls the text
// so that it shows: the mark behind the text knows where the token is.
function goTo(place, severity) {
  const { start, end } = rangeOf(place);
  const mark = markPlace(place, severity);
  spec.focus({ preventScroll: true });
  spec.setSelectionRange(start, end);
  const { offsetTop: top, offsetLeft: left, offsetHeight: height, offsetWidth: width } = mark;
  if (top < spec.scrollTop || top + height > spec.scrollTop + spec.clientHeight) {
    spec.scrollTop = Math.max(0, top - (spec.clientHeight - height) / 2);
  }
  if (left < spec.scrollLeft || left + width > spec.scrollLeft + spec.clientWidth) {
    spec.scrollLeft = Math.max(0, left - spec.clientWidth / 2);
  }
  alignGutter();
  spec.scrollIntoView({ block: 'nearest' });
}

// A button that names a place and goes there.
function placeButton(place, severity, words = placeWords(place)) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'place';
  button.textContent = words;
  button.addEventListener('click', () => goTo(place, severity));
  return button;
}

// Every finding under the status, the errors apart from the warnings, each
// with its notes.
function showFindings(findings) {
  const item = (finding, severity) => {
    const entry = document.createElement('li');
    entry.append(placeButton(finding, severity), ` ${finding.text}`);
    if (finding.notes.length > 0) {
      const notes = document.createElement('ul');
      notes.append(...finding.notes.map((note) => {
        const line = document.createElement('li');
        line.append(placeButton(note, 'note'), ` note: ${note.text}`);
        return line;
      }));
      entry.append(notes);
    }
    return entry;
  };
  const errors = findings.filter((f) => f.severity === 'error');
  const others = findings.filter((f) => f.severity !== 'error');
  $('errors').replaceChildren(...errors.map((f) => item(f, 'error')));
  $('warnings').replaceChildren(...others.map((f) => item(f, 'warning')));
  $('errors-box').hidden = errors.length === 0;
  $('warnings-box').hidden = others.length === 0;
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
// worker. An idle worker is used again, so that its modules are fetched
// once; a busy one is ended by a newer conversion, whose work replaces its
// own. Without a system the box says why it is empty.
function showPrefixes(stdout, number, whyEmpty = '') {
  if (rewriting?.busy) {
    rewriting.worker.terminate();
    rewriting = null;
  }
  const box = $('prefix');
  box.classList.toggle('empty', stdout === null);
  if (stdout === null) {
    box.textContent = whyEmpty;
    markDone('prefixes', number);
    return;
  }
  if (undetermined === number) {
    box.classList.add('empty');
    box.textContent = UNDETERMINED;
    markDone('prefixes', number);
    return;
  }
  box.textContent = 'rewriting…';
  if (rewriting === null) {
    rewriting = { worker: new Worker(new URL('./prefix_worker.js', import.meta.url), { type: 'module' }) };
  }
  const job = rewriting;
  job.busy = true;
  const finish = (text, failed = false) => {
    job.busy = false;
    if (failed) {
      job.worker.terminate();
      if (rewriting === job) rewriting = null;
    }
    if (number !== latest) return;
    if (undetermined === number) {
      markDone('prefixes', number);
      return;
    }
    const none = text === '';
    box.classList.toggle('empty', none);
    box.textContent = none ? 'No stream is defined without arguments, so there are no ' +
      'elements to show.' : text;
    markDone('prefixes', number);
  };
  job.worker.onmessage = ({ data }) => finish(data);
  job.worker.onerror = (event) => {
    event.preventDefault();
    finish(`(the first elements could not be computed: ${event.message ?? 'the worker could ' +
      'not be started'})`, true);
  };
  const count = elementCount();
  job.worker.postMessage({ stdout, count, budget: count * BUDGET_PER_ELEMENT });
}

// The verdict on well-definedness: nothing (`kind` 'none', for a rejected
// specification or a stop), the line that says the prover is running, or
// the verdict itself with its proof.
function showVerdict(kind, words = [], steps = [], after = [], answer = null) {
  const box = $('verdict');
  box.className = kind;
  box.hidden = kind === 'none';
  const paragraphs = words.map((said) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = said;
    return paragraph;
  });
  const lead = paragraphs[0];
  if (lead && kind !== 'running') {
    // The verdict's own words stand out from what follows them.
    const [first, rest] = [words[0].split(':', 1)[0], words[0].slice(words[0].indexOf(':'))];
    const strong = document.createElement('strong');
    strong.textContent = first;
    lead.replaceChildren(strong, rest);
  }
  // Changed only when the words change, so that the live region speaks
  // each new verdict once.
  const wordsBox = $('verdict-words');
  if (wordsBox.textContent !== words.join('')) wordsBox.replaceChildren(...paragraphs);
  $('loop-steps').replaceChildren(...steps.map((step) => {
    const item = document.createElement('li');
    const term = document.createElement('code');
    term.textContent = `→ ${step.term}`;
    const by = step.line === null ? ` by ${step.by}` : ' by ';
    item.append(term, by);
    if (step.line !== null) {
      item.append(placeButton({ line: step.line, column: 1 }, 'note', `the rule of line ${step.line}`));
    }
    item.append(` at ${step.position}`);
    if (step.extra) item.append(`, with ${step.extra}`);
    return item;
  }));
  $('loop-steps').hidden = steps.length === 0;
  $('verdict-after').replaceChildren(...after.map((said) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = said;
    return paragraph;
  }));
  proof = answer?.json?.length > 0 ? answer.json : null;
  $('proof').hidden = answer === null || answer.stdout?.length === 0 || answer.stdout === undefined;
  $('proof-text').textContent = answer?.stdout ? utf8.decode(answer.stdout) : '';
  $('download-proof').hidden = proof === null;
}

// Runs the prover on the system of an accepted conversion, in a worker: an
// idle one is used again, so that the prover is fetched once; a busy one is
// ended by a newer conversion. The prover's files are fetched at the first
// worker, so a first visit does not wait for them.
function startVerdict(system, number, findings, equations) {
  stopVerdict();
  verdictLines = new Set();
  showVerdict('running', ['Proving termination of the rewriting system with trsprove…']);
  let wasm = Promise.resolve(null);
  if (proving === null) {
    proving = { worker: new Worker(new URL('./prove_worker.js', import.meta.url), { type: 'module' }) };
    // The prover's bytes are fetched here once, while the first worker
    // loads its modules rather than after them, and each new worker gets a
    // copy; failing that, the worker fetches them itself.
    proverBinary ??= fetch(new URL('./trsprove.wasm', import.meta.url))
      .then((response) => (response.ok ? response.arrayBuffer() : null)).catch(() => null)
      .then((bytes) => {
        if (bytes === null) proverBinary = null;  // tried again by the next worker
        return bytes;
      });
    wasm = proverBinary.then((bytes) => bytes?.slice(0) ?? null);
  }
  // The words of the verdict are fetched with the prover, not at load.
  verdictWords ??= import('./verdict.js');
  const job = proving;
  job.busy = true;
  const finish = async (answer) => {
    job.busy = false;
    if (number !== latest) return;
    let verdictOf;
    try {
      ({ verdictOf } = await verdictWords);
    } catch (error) {
      verdictWords = null;  // fetched again for the next verdict
      showVerdict('not-decided', [`Not decided: the page could not load its verdict (${error.message ?? error}).`]);
      markDone('verdict', number);
      return;
    }
    if (number !== latest) return;
    const verdict = verdictOf({ prover: answer, system, findings, equations });
    verdictLines = new Set(verdict.lines);
    drawGutter(null);
    showVerdict(verdict.verdict, verdict.words, verdict.steps, verdict.after, answer.error ? null : answer);
    if (verdict.undetermined) {
      undetermined = number;
      const box = $('prefix');
      box.classList.add('empty');
      box.textContent = UNDETERMINED;
    }
    document.body.dataset.verdictClass = verdict.verdict;
    markDone('verdict', number);
  };
  job.worker.onmessage = ({ data }) => finish(data);
  job.worker.onerror = (event) => {
    event.preventDefault();
    job.worker.terminate();
    if (proving === job) proving = null;
    finish({ error: event.message ?? 'the worker could not be started' });
  };
  wasm.then((bytes) => {
    if (proving === job) job.worker.postMessage({ system, wasm: bytes }, bytes ? [bytes] : []);
  });
}

// Ends a prover that works on an older text, and clears the verdict.
function stopVerdict() {
  if (proving?.busy) {
    proving.worker.terminate();
    proving = null;
  }
  verdictLines = new Set();
  showVerdict('none');
}

// The status in words; given an outcome with a place, the place is a
// button that goes there.
function setStatus(kind, words, outcome = null) {
  const status = $('status');
  const icon = document.createElement('span');
  icon.className = 'icon';
  icon.setAttribute('aria-hidden', 'true');
  icon.textContent = ICONS[kind];
  status.className = kind;
  const parts = outcome?.place ? [` ${outcome.lead}`,
    placeButton(outcome.place, outcome.place.severity), outcome.tail] : [` ${words}`];
  // Changed only when the words change, so that the live region announces
  // each new outcome once. A button of the same words is replaced all the
  // same, since it may go to another conversion's place.
  if (status.textContent !== `${icon.textContent} ${words}`) status.replaceChildren(icon, ...parts);
  else if (outcome?.place) status.querySelector('button.place').replaceWith(parts[1]);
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
function prepareAri(stdout, number, equations) {
  ari = convertToAri(stdout);
  ari.then((run) => {
    if (number !== latest) return;
    const note = $('ari-note');
    let words;
    if (run.status === 0) {
      $('download-ari').disabled = false;
      words = renamingNote(renamingsOf(utf8.decode(run.stdout)));
    } else {
      $('download-ari').disabled = true;
      const why = utf8.decode(run.stderr).trim().replace(/^trs2ari: /, '');
      words = `No .ari: ${ariFaultWords(why, equations)}.${clashHint(why)}`;
    }
    // Set only when it changes, so that the live region speaks only then.
    if (note.textContent !== words) note.textContent = words;
    note.hidden = words === '';
    markDone('ari', number);
  }, (error) => {
    if (number !== latest) return;
    $('ari-note').hidden = false;
    $('ari-note').textContent = `No .ari: trs2ari could not run (${error.message ?? error}).`;
    markDone('ari', number);
  });
}

// Before any text, or once it is all gone, the page waits for one.
function showIdle(number) {
  accepted = false;
  showOutput({ stdout: new Uint8Array(0), stderr: new Uint8Array(0), status: 0 });
  $('exit-status').textContent = '';
  setStatus('idle', 'Ready: write a specification or choose an example.');
  showFindings([]);
  markPlace(null);
  showStop({ kind: 'idle', explanation: '' }, new Uint8Array(0));
  $('terminator-note').hidden = true;
  showCutLines();
  drawGutter();
  stopVerdict();
  showPrefixes(null, number, 'Nothing converted yet: write a specification or choose an example.');
  markDone('conversions', number);
}

async function convertNow() {
  const number = ++latest;
  const text = spec.value;
  if (text.trim() === '') {
    showIdle(number);
    return;
  }
  const { bytes, added } = programInput(text);
  const started = performance.now();
  let run;
  try {
    // One run says both what the program prints and where it found fault.
    run = plainRun(await convert(bytes, { explain: true }));
  } catch (error) {
    if (number !== latest) return;
    accepted = false;
    showOutput({ stdout: new Uint8Array(0), stderr: new Uint8Array(0), status: 0 });
    showFindings([]);
    setStatus('failed', `The converter could not run: ${error.message ?? error}`);
    stopVerdict();
    showPrefixes(null, number, 'The converter could not run.');
    markDone('conversions', number);
    return;
  }
  const took = performance.now() - started;
  if (number !== latest) return;  // a newer text is on its way
  accepted = run.status === 0 && byteString(run.stdout.subarray(0, 5)) === '(VAR ';
  shownText = text;
  const outcome = outcomeOf(run, text, run.findings);
  showOutput(run);
  setStatus(outcome.kind, outcome.words, outcome);
  showFindings(run.findings);
  showStop(outcome, run.stderr);
  $('terminator-note').hidden = !added;
  showCutLines();
  if (accepted) startVerdict(run.stdout, number, run.findings, outcome.equations);
  else stopVerdict();
  drawGutter(outcome.line);
  markPlace(run.findings.find((f) => f.severity === 'error') ?? null);
  showPrefixes(accepted ? run.stdout : null, number, outcome.kind === 'stopped'
    ? 'The program stopped, so no stream is defined.'
    : 'The specification was rejected, so no stream is defined.');
  if (accepted) prepareAri(run.stdout, number, outcome.equations);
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
  const before = document.activeElement;
  replacing = true;
  spec.focus();
  spec.select();
  if (!document.execCommand('insertText', false, text) || spec.value !== text) spec.value = text;
  spec.setSelectionRange(0, 0);
  spec.scrollTop = 0;
  // Back where the user was, so that the list of examples can be browsed
  // with the keyboard and a phone opens no keyboard.
  if (before instanceof HTMLElement && before !== spec) before.focus();
  replacing = false;
}

for (const { name } of examples) {
  const option = document.createElement('option');
  option.value = name;
  option.textContent = name;
  $('example').append(option);
}
// The example chosen in the list replaces the text, unless it is the text.
const menu = $('example');
function loadExample() {
  const chosen = examples.find((e) => e.name === menu.value);
  if (!chosen || (chosen === chosenExample && spec.value === chosen.text)) return;
  chosenExample = chosen;
  replaceText(chosen.text);
  keepText();
  drawGutter();
  convertAtOnce();
}
// A closed list moves its choice on an arrow key or a letter and says
// `change` at once in some browsers: that choice is not confirmed until
// Enter or leaving the list. A choice made in the open list, or with the
// mouse, comes without such a key.
let browsing = false;
menu.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    loadExample();
    return;
  }
  if (event.key === 'Tab') return;
  browsing = true;
  setTimeout(() => { browsing = false; });
});
menu.addEventListener('change', () => {
  if (!browsing) loadExample();
});
menu.addEventListener('blur', () => {
  if (replacing) return;  // the focus only passes through the text area
  if (menu.value === '') menu.value = chosenExample?.name ?? '';
  else loadExample();
});
spec.addEventListener('input', () => {
  keepText();
  // The example no longer stands as it was once the text differs (an
  // example's own edit leaves it shown), and a mark may point at another
  // place now.
  if (chosenExample !== null && spec.value !== chosenExample.text) chosenExample = null;
  menu.value = chosenExample?.name ?? '';
  markPlace(null);
  verdictLines = new Set();
  drawGutter();
  convertSoon();
});
spec.addEventListener('scroll', alignGutter);
new ResizeObserver(alignGutter).observe(spec);
spec.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    convertAtOnce();
  }
});
$('convert').addEventListener('click', convertAtOnce);
$('count').addEventListener('change', () => {
  if (accepted) showPrefixes(shown.stdout, latest);
});

$('share').addEventListener('click', async () => {
  const note = $('share-note');
  let fragment;
  try {
    fragment = await fragmentOf(spec.value);
  } catch (error) {
    note.textContent = `No link could be made: ${error.message ?? error}.`;
    return;
  }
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
const fileName = (extension) => `${downloadName(shownText, chosenExample)}.${extension}`;
$('download-trs').addEventListener('click', () => download(shown.stdout, fileName('trs')));
$('download-proof').addEventListener('click', () => {
  if (proof !== null) download(proof, `${downloadName(shownText, chosenExample)}.proof.json`);
});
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

// A share link opened in this tab.
window.addEventListener('hashchange', async () => {
  const shared = await textOfFragment(location.hash);
  if (shared === null || shared === spec.value) return;
  if (shared instanceof Error) {
    $('share-note').textContent = `The specification of this link could not be read: ${shared.message}.`;
    return;
  }
  sharedText = shared;
  replaceText(shared);
  drawGutter();
  convertAtOnce();
});

const text = await startingText();
if (text !== spec.value) spec.value = text;
chosenExample = examples.find((e) => e.text === text) ?? null;
menu.value = chosenExample?.name ?? '';
keepText();
drawGutter();
showCutLines();
try {
  await loadConverter();
  await convertNow();
} catch (error) {
  setStatus('failed', `The converter could not be loaded: ${error.message ?? error}`);
}
document.body.dataset.ready = 'true';
