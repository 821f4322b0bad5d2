// Checks the page's words for what a conversion came to, and its share
// links, as plain functions under Node.js: the status of each outcome, the
// plain words of each fatal stop, the lines cut at 255 bytes, the renaming
// note of an .ari file, the names of downloads, and fragments read back.
//
// Usage: node page_words_check.mjs SITE_DIR
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const site = resolve(process.argv[2]);
const load = (file) => import(pathToFileURL(`${site}/${file}`).href);
const {
  ariFaultWords, cutLines, downloadName, equationLines, outcomeOf, plainRun, renamingNote, renamingsOf,
} = await load('outcome.js');
const { fragmentOf, textOfFragment } = await load('share.js');

const failures = [];
function expect(what, got, want) {
  const [g, w] = [JSON.stringify(got), JSON.stringify(want)];
  if (g !== w) failures.push(`${what}:\n  got  ${g}\n  want ${w}`);
}

const stop = (code) => `stream2trs: message (error #${code} at 1a2b)\n`;
const lines = (n, line = 'f = :(0,f)') => `${Array(n).fill(line).join('\n')}\n`;
const names = Array.from({ length: 92 }, (_, k) => `c${k} = :(0,c${k})`).join('\n');
const system = '(VAR xs x)\n(RULES\nhd(ones) -> 1\ntl(ones) -> ones\nhd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n';
const long = `f = :(0,${'g'.repeat(250)})`;
const error = (line, column) => [{ severity: 'error', line, column, text: 'why', notes: [] }];
const warning = [{ severity: 'warning', line: 1, column: 9, text: 'ignored', notes: [] }];
const outsideNote = { line: 1, column: 1, text: 'so a proof that the printed rules terminate does not show that the specification is well-defined' };
const outside = [...warning, { severity: 'warning', line: 2, column: 1, text: 'an equation for the variable zs', notes: [outsideNote] }];
// [what, run, text, findings, kind, words, marked line, explanation starts]
const outcomes = [
  ['accepted, one equation', { stdout: system, stderr: '', status: 0 }, 'ones = :(1,ones)\n', [],
    'accepted', 'Accepted: 1 equation, 4 rules', null, ''],
  ['accepted with a warning', { stdout: system, stderr: '', status: 0 }, 'ones = :(1,ones) x\n', warning,
    'accepted', 'Accepted: 1 equation, 4 rules, with a warning at line 1, column 9', null, ''],
  ['accepted, outside what termination shows: that warning is named first, and the status is no success',
    { stdout: system, stderr: '', status: 0 }, 'ones = :(1,ones) x\nzs = ones\n', outside, 'warned',
    'Accepted: 1 equation, 4 rules, but not as a proper specification: see the warning at line 2, column 1', null, ''],
  ['accepted, no rules of its own', { stdout: '(VAR xs x)\n(RULES\nhd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n', stderr: '', status: 0 },
    '*\n', [], 'accepted', 'Accepted: 0 equations, 2 rules', null, ''],
  ['a syntax error with its line', { stdout: 'syntax error\n', stderr: '', status: 0 },
    'a = b\nc = d\ne = f\ng = h((\n', error(4, 7), 'rejected', 'Rejected: syntax error at line 4, column 7', 4, ''],
  ['a rejection without a line', { stdout: 'no equation for symbol g\n', stderr: '', status: 0 },
    'f = g\n', [], 'rejected', 'Rejected: no equation for symbol g', null, ''],
  ['two diagnostic lines, and the line apart from them', {
    stdout: 'variable in rhs not occurring in lhs\nvariable occurring more than once in lhs\n',
    stderr: '', status: 0 }, 'f(x,x) = :(0,f(x,x))\ng(x) = :(y,g(x))\n', error(2, 10), 'rejected',
    'Rejected: variable in rhs not occurring in lhs; variable occurring more than once in lhs; ' +
    'the first at line 2, column 10', 2, ''],
  ['the failing line was cut', { stdout: 'syntax error\n', stderr: '', status: 0 }, `${long}\n`, error(1, 256),
    'rejected', 'Rejected: syntax error at line 1, column 256, in a line longer than 255 bytes that was ' +
    'cut there', 1, ''],
  ['101 lines', { stdout: '', stderr: stop(300), status: 42, stopReason: 'too-many-lines' }, lines(101),
    error(101, 1), 'stopped', 'Stopped: more than 100 equation lines at line 101, column 1', 101,
    'The program reads at most 100 equation lines'],
  ['100 lines and 92 names', { stdout: '', stderr: stop(300), status: 42, stopReason: 'too-many-names' },
    `${names}\n`, [], 'stopped', 'Stopped: more than 91 names of your own', null, 'A specification may use at most 91'],
  // The same stop line from a guard against a fault of the program is told
  // as such, whatever the text holds.
  ['a fault of the program', { stdout: '', stderr: stop(300), status: 42, stopReason: 'internal-fault' },
    lines(101), [], 'stopped', 'Stopped: a fault of the program', null, 'The program stopped at one of its checks'],
  ['a range stop without a reason', { stdout: '', stderr: stop(300), status: 42 }, `${names}\n`, [], 'stopped',
    'Stopped: a fault of the program', null, 'The program stopped at one of its checks'],
  ['no terminator', { stdout: '', stderr: stop(454), status: 42 }, 'f = g', [], 'stopped',
    'Stopped: no line begins with *', null, 'The input ended'],
  ['a read error', { stdout: '', stderr: stop(464), status: 42 }, '', [], 'stopped',
    'Stopped: the input could not be read', null, 'Reading'],
  ['a write error', { stdout: '', stderr: stop(467), status: 42 }, '', [], 'stopped',
    'Stopped: the output could not be written', null, 'Writing'],
  ['another status', { stdout: '', stderr: '', status: 3 }, '', [], 'failed',
    'Failed: exit status 3', null, ''],
];
for (const [what, run, text, findings, kind, words, line, explanation] of outcomes) {
  const outcome = outcomeOf(run, text, findings);
  expect(`${what}: kind`, outcome.kind, kind);
  expect(`${what}: words`, outcome.words, words);
  expect(`${what}: marked line`, outcome.line, line);
  expect(`${what}: explanation`, outcome.explanation.slice(0, explanation.length), explanation);
}
// The findings of --explain apart from the stop line, notes under the
// finding before them, and the status as without the option.
const explained = plainRun({ stdout: new Uint8Array(0), status: 42, stderr: new TextEncoder().encode(
  '-:1:9: warning: ignored\n-:1:8: note: ends here\n-:101:1: error: too many\n' +
  'stream2trs: value out of range (error #300 at 1a2b)\n') });
expect('findings: each with its notes', explained.findings, [
  { severity: 'warning', line: 1, column: 9, text: 'ignored', notes: [{ line: 1, column: 8, text: 'ends here' }] },
  { severity: 'error', line: 101, column: 1, text: 'too many', notes: [] }]);
expect('findings: the stop line alone is left', new TextDecoder().decode(explained.stderr),
  'stream2trs: value out of range (error #300 at 1a2b)\n');
expect('findings: a stop keeps its status', explained.status, 42);
expect('findings: a stop keeps its reason', plainRun({ stdout: '', stderr: '', status: 42,
  stopReason: 'too-many-names' }).stopReason, 'too-many-names');
expect('findings: a rejection shows the status 0', plainRun({ stdout: 'syntax error\n',
  stderr: '-:1:1: error: syntax error\n', status: 1 }).status, 0);

// The program's bytes, not text, are what the page hands over.
expect('bytes are read as UTF-8', outcomeOf({
  stdout: new TextEncoder().encode('no equation for symbol ü\n'), stderr: new Uint8Array(0), status: 0,
}, 'f = ü\n').words, 'Rejected: no equation for symbol ü');

const cut = [
  ['none', 'a = b\n', []],
  ['255 bytes are kept whole', `${'a'.repeat(255)}\n`, []],
  ['256 bytes', `${'a'.repeat(256)}\n`, [1]],
  ['bytes, not characters', `x\n${'é'.repeat(128)}\n`, [2]],
  ['lines after the terminator are not read', `a\n*\n${'a'.repeat(300)}\n`, []],
  ['a last line without a line feed', `a\n${'a'.repeat(300)}`, [2]],
];
for (const [what, text, want] of cut) expect(`cut lines: ${what}`, cutLines(text), want);
expect('equation lines stop at the terminator', equationLines('a\n\nb\n*x\nc\n'), ['a', '', 'b']);

const ari = '; renamed ":" to cons\n; renamed "\\xc3\\xbcn\\xc3\\xab" to s_n_\n; renamed "" to empty\n' +
  '; renamed "a\\x22b" to a_b\n(format TRS)\n(fun hd 1)\n';
expect('renamings read back', renamingsOf(ari), [
  { original: ':', written: 'cons' }, { original: 'ünë', written: 's_n_' },
  { original: '', written: 'empty' }, { original: 'a"b', written: 'a_b' }]);
expect('no renamings', renamingsOf('(format TRS)\n; renamed ":" to cons\n'), []);
expect('the note on one renaming', renamingNote([{ original: ':', written: 'cons' }]),
  'In the .ari, the constructor : is written cons, since readers of ARI cannot take that name; ' +
  'a new name changes nothing that a prover looks for.');
expect('the note on three', renamingNote(renamingsOf(ari).slice(0, 3)),
  'In the .ari, the constructor : is written cons, the name ünë is written s_n_ and the empty ' +
  'name is written empty, since readers of ARI cannot take these names; a new name changes ' +
  'nothing that a prover looks for.');
expect('no note without renamings', renamingNote([]), '');

const zip = { name: 'zip', text: 'zip(:(x,xs),ys) = :(x,zip(ys,xs))\n*\n' };
const downloads = [
  ['the example unchanged', zip.text, zip, 'zip'],
  ['the example changed: its first stream', `${zip.text}x`, zip, 'zip'],
  ['the first stream without arguments', 'zip(:(x,xs),ys) = :(x,zip(ys,xs))\nzeros = :(0,zeros)\n',
    null, 'zeros'],
  ['else the first equation\'s function', 'f(:(x,xs)) = :(x,f(xs))\n', null, 'f'],
  ['blank and indented lines passed over', '\n  ones = :(1,ones)\n', null, 'ones'],
  ['letters of any script', 'ünë = :(1,ünë)\n', null, 'ünë'],
  ['no path or odd characters', '../a/b:c*? = :(1,x)\n', null, 'abc'],
  ['nothing left', '*\n', null, 'stream'],
  ['a name of dots', '.. = :(0,..)\n', null, 'stream'],
];
for (const [what, text, example, want] of downloads) {
  expect(`download name: ${what}`, downloadName(text, example), want);
}

// Where trs2ari's message on a system lies in the specification.
const ariFaults = [
  ['a clash between two equations', 'trs2ari: 5:1: symbol hd has 0 arguments here but 1 at 3:1\n', 2,
    'in the rules of line 2, symbol hd has 0 arguments here but 1 in the rules of line 1'],
  ['in the rules of ":"', '7:1: symbol hd has 1 argument here but 0 at 3:1', 2,
    'in the rules of ":", symbol hd has 1 argument here but 0 in the rules of line 1'],
  ['no place', 'trs2ari: not enough memory for this input', 1, 'not enough memory for this input'],
];
for (const [what, message, equations, want] of ariFaults) {
  expect(`.ari fault: ${what}`, ariFaultWords(message, equations), want);
}

for (const text of ['', 'zip(:(x,xs),ys) = :(x,zip(ys,xs))\n*\n', 'ünë = :(1,ünë)\n\ufeff\0', 'x'.repeat(100000)]) {
  const fragment = await fragmentOf(text);
  if (!/^#z=[A-Za-z0-9_-]*$/.test(fragment)) failures.push(`fragment ${fragment.slice(0, 40)}`);
  expect(`fragment read back (${text.length} characters)`, await textOfFragment(fragment), text);
}
// Without raw deflate, as some browsers have the stream but not this format,
// a link holds the bytes as they are.
const compression = globalThis.CompressionStream;
globalThis.CompressionStream = class { constructor() { throw new TypeError('no deflate-raw'); } };
expect('a link without compression', await fragmentOf('ünë'), '#t=w7xuw6s');
globalThis.CompressionStream = compression;
expect('a long text is compressed', (await fragmentOf('x'.repeat(100000))).length < 1000, true);
expect('an uncompressed fragment', await textOfFragment('#t=w7xuw6s'), 'ünë');
expect('no fragment', await textOfFragment(''), null);
expect('another fragment', await textOfFragment('#man-NAME'), null);
expect('a damaged link', String(await textOfFragment('#z=AAAA')), 'Error: the link is damaged');
expect('bytes that are no UTF-8', String(await textOfFragment('#t=_w')), 'Error: the link is damaged');

for (const failure of failures) console.log(failure);
console.log(`page words: ${failures.length === 0 ? 'ok' : `${failures.length} faults`}`);
process.exit(failures.length === 0 ? 0 : 1);
