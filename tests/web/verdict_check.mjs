// Checks the page's verdict on well-definedness as plain functions under
// Node.js: the table of the verdict's rule row by row, the words of each kind of verdict,
// the lines of a loop and of an overlap, and what counts as an observation.
//
// Usage: node verdict_check.mjs SITE_DIR
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const site = resolve(process.argv[2]);
const {
  OUTSIDE_NOTE, VERDICT_RULE, VERDICT_WORDS, decide, isObservation, loopOf, ruleSource, verdictOf,
} = await import(pathToFileURL(`${site}/verdict.js`).href);

const failures = [];
function expect(what, got, want) {
  const [g, w] = [JSON.stringify(got), JSON.stringify(want)];
  if (g !== w) failures.push(`${what}:\n  got  ${g}\n  want ${w}`);
}
const bytes = (text) => new TextEncoder().encode(text);

// The table: every combination of the facts gets the row that the rule for
// a well-defined specification gives.
for (const answer of ['YES', 'NO', 'MAYBE', 'failed']) {
  for (const orthogonal of [true, false, null]) {
    for (const outside of [false, true]) {
      let want;
      if (answer === 'YES' && orthogonal === true && !outside) want = 'well-defined';
      else if (answer === 'YES' || answer === 'NO') want = 'not-shown';
      else want = 'not-decided';
      expect(`decide ${answer} ${orthogonal} ${outside}`, decide({ answer, orthogonal, outside }).verdict, want);
    }
  }
}
expect('one row says well-defined', VERDICT_RULE.filter((row) => row.verdict === 'well-defined').length, 1);
expect('the first words', VERDICT_WORDS, {
  'well-defined': 'Well-defined', 'not-shown': 'Not shown well-defined', 'not-decided': 'Not decided',
});

expect('rule sources', [1, 2, 3, 4, 5, 6].map((r) => ruleSource(r, 2).line), [1, 1, 2, 2, null, null]);

// The system of "tm = zip(tm,inv(tm))" and its two equations of zip and inv.
const system = '(VAR xs ys x)\n(RULES\nhd(tm) -> hd(zip(tm,inv(tm)))\ntl(tm) -> tl(zip(tm,inv(tm)))\n' +
  'hd(zip(xs,ys)) -> hd(xs)\ntl(zip(xs,ys)) -> zip(ys,tl(xs))\nhd(inv(xs)) -> hd(xs)\n' +
  'tl(inv(xs)) -> inv(tl(xs))\nhd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n';
const loopText = 'NO\nThe rules do not terminate: a loop, found by unfolding the rules forward, by rewriting ' +
  'and narrowing.\n  hd(tm)\n  -> hd(zip(tm,inv(tm)))   by R1 at []\n  -> hd(tm)   by R3 at []\n' +
  'At [] the last term holds the first, so the steps repeat for ever.\n';
expect('a loop read back', loopOf(loopText), {
  first: 'hd(tm)',
  steps: [{ term: 'hd(zip(tm,inv(tm)))', rule: 1, position: '[]', extra: '' },
    { term: 'hd(tm)', rule: 3, position: '[]', extra: '' }],
  repeats: 'At [] the last term holds the first, so the steps repeat for ever.',
});
expect('a step with its extra variables', loopOf('NO\nThe rules do not terminate: a loop, found by x.\n  f(a)\n' +
  '  -> g(f(b))   by R1 at [], with b = f(a)\nAt [1] the last term holds the first.\n').steps[0].extra, 'b = f(a)');

const run = (stdout, json = '{}', status = 0, stderr = '') => ({
  stdout: bytes(stdout), stderr: bytes(stderr), status, json: bytes(json),
});
const outsideWarning = {
  severity: 'warning', line: 1, column: 1, text: 'an equation for the variable xs', notes: [{ line: 1, column: 1, text: OUTSIDE_NOTE }],
};
const plainWarning = { severity: 'warning', line: 1, column: 9, text: 'text after the complete right-hand side is ignored', notes: [] };
const forbidden = /(?<!show that the specification is )(ill-defined|not well-defined|not productive)/;

// [what, prover run, findings, verdict, words start, lines marked, undetermined]
const overlapJson = JSON.stringify({
  verdict: 'YES', orthogonal: false,
  overlap: { rules: [1, 7], position: [], term: 'hd(:(x,xs))', pair: ['0', 'x'], 'normal forms': ['0', 'x'] },
});
const observedJson = JSON.stringify({
  verdict: 'YES', orthogonal: false,
  overlap: { rules: [1, 3], position: [], term: 'hd(tm)', pair: ['1', '0'], 'normal forms': ['1', '0'] },
});
const sameJson = JSON.stringify({
  verdict: 'YES', orthogonal: false,
  overlap: { rules: [5, 7], position: [], term: 'hd(:(x,xs))', pair: ['x', 'x'], 'normal forms': ['x', 'x'] },
});
const yes = 'YES\nThe rules terminate.\n';
const rows = [
  ['yes, orthogonal, nothing outside', run(yes, '{"orthogonal": true}'), [plainWarning], 'well-defined',
    'Well-defined: every element of every stream can be computed, and has one value, since the ' +
    'rewriting system terminates and its rules are orthogonal.', [], false],
  ['yes, orthogonal, a warning outside', run(yes, '{"orthogonal": true}'), [outsideWarning], 'not-shown',
    'Not shown well-defined: the rewriting system terminates, but the specification is outside what ' +
    'termination shows: an equation for the variable xs (line 1).', [], false],
  ['yes, an overlap whose values differ', run(yes, overlapJson), [], 'not-shown',
    'Not shown well-defined: the rewriting system terminates, but its rules overlap: the rule of line 1 ' +
    '(hd(tm) -> hd(zip(tm,inv(tm)))) and the fixed rule of ":" (hd(:(x,xs)) -> x) both apply to ' +
    'hd(:(x,xs)), which the fixed rule of ":" rewrites to 0 and the rule of line 1 to x, whose normal ' +
    'forms 0 and x differ: this term has two normal forms', [1], false],
  ['yes, an observation with two values', run(yes, observedJson), [], 'not-shown',
    'Not shown well-defined: the rewriting system terminates, but its rules overlap: the rule of line 1 ' +
    '(hd(tm) -> hd(zip(tm,inv(tm)))) and the rule of line 2 (hd(zip(xs,ys)) -> hd(xs)) both apply to ' +
    'hd(tm), which the rule of line 2 rewrites to 1 and the rule of line 1 to 0, whose normal forms 1 and ' +
    '0 differ: this observation of a stream has two values', [1, 2], true],
  ['yes, orthogonal, a warning outside, and an overlap: the warning first', run(yes, sameJson), [outsideWarning],
    'not-shown', 'Not shown well-defined: the rewriting system terminates, but the specification is outside ' +
    'what termination shows: an equation for the variable xs (line 1).', [3], false],
  ['yes, an overlap of one value', run(yes, sameJson), [], 'not-shown',
    'Not shown well-defined: the rewriting system terminates, but its rules overlap', [3], false],
  ['yes, orthogonality not decided', run(yes, '{"orthogonal": null}'), [], 'not-shown',
    'Not shown well-defined: the rewriting system terminates, but whether its rules are orthogonal was ' +
    'not decided in time.', [], false],
  ['a loop', run(loopText, '{"orthogonal": true}'), [], 'not-shown',
    'Not shown well-defined: the rewriting system has a loop', [1, 2], false],
  ['a loop, and a warning outside first', run(loopText, '{"orthogonal": true}'), [outsideWarning], 'not-shown',
    'Not shown well-defined: the specification is outside what a proof of termination shows: an equation ' +
    'for the variable xs (line 1).', [1, 2], false],
  ['maybe, with the reason', run('MAYBE\nNeither termination nor a loop was shown: the time ran out before a ' +
    'proof or a loop was found.\n'), [], 'not-decided', 'Not decided: trsprove showed neither termination ' +
    'nor a loop: the time ran out before a proof or a loop was found.', [], false],
  ['the prover ran out of memory', run('', '', 2, 'trsprove: not enough memory for this input\n'), [],
    'not-decided', 'Not decided: the prover ran out of memory.', [], false],
  ['the prover ended with a diagnostic', run('', '', 1, 'trsprove: 3:1: something\n'), [], 'not-decided',
    'Not decided: trsprove ended with exit status 1: 3:1: something.', [], false],
  ['the worker failed', { error: 'out of luck' }, [], 'not-decided',
    'Not decided: the prover could not run (out of luck).', [], false],
];
for (const [what, prover, findings, want, starts, lines, undetermined] of rows) {
  const verdict = verdictOf({ prover, system, findings, equations: 3 });
  expect(`${what}: verdict`, verdict.verdict, want);
  if (!verdict.words[0].startsWith(starts)) failures.push(`${what}: words\n  got  ${verdict.words[0]}\n  want ${starts}…`);
  expect(`${what}: lines`, verdict.lines, lines);
  expect(`${what}: undetermined`, verdict.undetermined, undetermined);
  if (verdict.words.some((said) => forbidden.test(said))) failures.push(`${what}: claims too much: ${verdict.words}`);
}
const loop = verdictOf({ prover: run(loopText, '{"orthogonal": true}'), system, findings: [], equations: 3 });
expect('a loop: why it repeats, after its steps', loop.after, ['At [] the last term holds the first, so the steps repeat for ever.']);
expect('a loop of the user\'s streams is an observation', loop.words[1], 'This observation can be rewritten for ever: hd(tm), and then');
expect('each step with the line of its rule', loop.steps.map((s) => [s.term, s.line]),
  [['hd(zip(tm,inv(tm)))', 1], ['hd(tm)', 2]]);
const warned = verdictOf({ prover: run(loopText, '{"orthogonal": true}'), system, findings: [outsideWarning], equations: 3 });
expect('behind a warning the loop is only a term', warned.words[1], 'This term can be rewritten for ever: hd(tm), and then');

// Observations: hd or tl over tl's of a well-sorted stream term of the
// user's functions, with the loop's own variables standing for anything.
const observations = [
  ['hd(tm)', true], ['tl(tl(zip(tm,inv(tm))))', true], ['hd(tl(inv(a)))', true], ['hd(:(0,tm))', true],
  ['hd(1)', false], ['tm', false], ['hd(hd(tm))', false], ['tl(hd(tm))', false], ['hd(zip(tm,0))', false],
  ['hd(:(tm,tm))', false], ['hd(zip(tm))', false], ['hd(', false],
];
for (const [term, want] of observations) expect(`observation ${term}`, isObservation(term, system), want);

for (const failure of failures) console.log(failure);
if (failures.length > 0) {
  console.log(`verdict: ${failures.length} failed`);
  process.exit(1);
}
console.log('verdict: ok');
