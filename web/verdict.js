// Whether a specification is well-defined, as far as the prover's answer on
// its printed system shows: plain functions of that answer and of the
// findings of `stream2trs --explain`, so that they can be tested alone.
//
// Termination of the printed system shows that a specification is
// well-defined only when the specification is proper: its rules orthogonal,
// and nothing in it that --explain warns puts it outside that result. A loop
// shows only that a term can be rewritten for ever, never that the
// specification is ill-defined.
import { outsideWarnings } from './outcome.js';

export { OUTSIDE_NOTE, outsideWarnings } from './outcome.js';

// The rule for the verdict, in one place, the same table as the manual
// pages': one row fits any facts. `answer` is trsprove's first word ('YES',
// 'NO', 'MAYBE'), or 'failed' when it ended otherwise; `orthogonal` true,
// false or null (not decided); `outside` whether a warning puts the
// specification outside the result. An entry left out fits any value, a
// list any of its values.
export const VERDICT_RULE = [
  { answer: 'YES', orthogonal: true, outside: false, verdict: 'well-defined', cause: 'termination' },
  { answer: 'YES', orthogonal: [false, null], verdict: 'not-shown', cause: 'overlap' },
  { answer: 'YES', orthogonal: true, outside: true, verdict: 'not-shown', cause: 'warning' },
  { answer: 'NO', verdict: 'not-shown', cause: 'loop' },
  { answer: ['MAYBE', 'failed'], verdict: 'not-decided', cause: 'undecided' },
];

// The row of VERDICT_RULE that fits these facts.
export function decide(facts) {
  const fits = (wanted, value) => (Array.isArray(wanted) ? wanted.includes(value) : wanted === value);
  return VERDICT_RULE.find((row) => ['answer', 'orthogonal', 'outside']
    .every((key) => !(key in row) || fits(row[key], facts[key])));
}

// The first words of each verdict, which the page shows first.
export const VERDICT_WORDS = {
  'well-defined': 'Well-defined',
  'not-shown': 'Not shown well-defined',
  'not-decided': 'Not decided',
};

const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
const decoded = (bytes) => (typeof bytes === 'string' ? bytes : utf8.decode(bytes));

// Where a rule of the printed system comes from: rules 2k-1 and 2k observe
// the head and the tail of equation k (line k), and the last two are the
// fixed rules of ":". Rules count from 1.
export function ruleSource(rule, equations) {
  if (rule >= 1 && rule <= 2 * equations) return { line: Math.ceil(rule / 2) };
  return { line: null };
}

// The text of rule `rule` (from 1) as the printed system holds it.
export function ruleText(system, rule) {
  const lines = decoded(system).split('\n');
  return lines[rule + 1] ?? '';
}

// The loop of a NO answer as the text answer shows it: the first term, then
// each step with its rule (from 1), its position and the term it gives, and
// the line that says why the steps repeat. Null when the text holds no loop.
export function loopOf(text) {
  const lines = decoded(text).split('\n');
  const start = lines.findIndex((line) => line.startsWith('The rules do not terminate: a loop'));
  if (start < 0 || !/^ {2}\S/.test(lines[start + 1] ?? '')) return null;
  const first = lines[start + 1].slice(2);
  const steps = [];
  let next = start + 2;
  for (; next < lines.length; next += 1) {
    const step = /^ {2}-> (\S+) {3}by R(\d+) at (\[[0-9,]*\])(?:, with (.*))?$/.exec(lines[next]);
    if (step === null) break;
    steps.push({ term: step[1], rule: Number(step[2]), position: step[3], extra: step[4] ?? '' });
  }
  // The line that says why the steps repeat: where the first term comes
  // back in the last.
  const repeats = /^At \[[0-9,]*\] the last term holds the first/.test(lines[next] ?? '') ? lines[next] : '';
  return steps.length === 0 ? null : { first, steps, repeats };
}

// The reason a MAYBE gives, from its text answer.
export function maybeReason(text) {
  const match = /^Neither termination nor a loop was shown: (.*)\.$/m.exec(decoded(text));
  return match ? match[1] : 'no reason was given';
}

// The sorts of the arguments of every function of the printed system, read
// off the left-hand sides of its rules: a data variable or constant takes
// data, a stream variable or a pattern takes a stream.
const DATA = new Set(['x', 'y', 'z', '0', '1']);
const DATA_CONSTANTS = new Set(['0', '1']);
const STREAM = new Set(['xs', 'ys', 'zs']);

// A term of the plain format as a tree {name, args}; null when unreadable.
export function parseTerm(text) {
  let at = 0;
  const read = () => {
    const name = /^[^(),]*/.exec(text.slice(at))[0];
    at += name.length;
    const args = [];
    if (text[at] === '(') {
      at += 1;
      for (;;) {
        const arg = read();
        if (arg === null) return null;
        args.push(arg);
        if (text[at] === ',') { at += 1; continue; }
        if (text[at] === ')') { at += 1; break; }
        return null;
      }
    }
    return { name, args };
  };
  const term = read();
  return term !== null && at === text.length ? term : null;
}

function argumentSorts(system) {
  const sorts = new Map();
  const lines = decoded(system).split('\n');
  for (const line of lines.slice(2)) {
    const rule = /^(hd|tl)\((.*)\) -> /.exec(line);
    if (!rule) continue;
    const lhs = parseTerm(rule[2]);
    if (lhs === null || lhs.name === ':' || sorts.has(`${lhs.name}/${lhs.args.length}`)) continue;
    sorts.set(`${lhs.name}/${lhs.args.length}`, lhs.args.map((a) => (
      DATA.has(a.name) && a.args.length === 0 ? 'data' : 'stream')));
  }
  return sorts;
}

// Whether `term` is an observation of the user's streams: hd or tl over
// well-sorted stream terms of the user's functions, ":", the data constants
// and variables, with no hd or tl inside.
export function isObservation(termText, system) {
  const term = parseTerm(termText);
  if (term === null) return false;
  const sorts = argumentSorts(system);
  const sortOk = (t, sort) => {
    if (t.args.length === 0 && DATA.has(t.name)) return sort === 'data';
    if (t.args.length === 0 && STREAM.has(t.name)) return sort === 'stream';
    if (t.name === ':' && t.args.length === 2) {
      return sort === 'stream' && sortOk(t.args[0], 'data') && sortOk(t.args[1], 'stream');
    }
    if (t.name === 'hd' || t.name === 'tl') return false;
    const taken = sorts.get(`${t.name}/${t.args.length}`);
    // Every function of an accepted specification has rules, so a name
    // without rules and arguments is a variable of the loop, any term.
    if (taken === undefined) return t.args.length === 0;
    return sort === 'stream' && t.args.every((a, k) => sortOk(a, taken[k]));
  };
  let inner = term;
  if (inner.name !== 'hd' && inner.name !== 'tl') return false;
  while ((inner.name === 'hd' || inner.name === 'tl') && inner.args.length === 1) {
    if (inner !== term && inner.name === 'hd') return false;
    inner = inner.args[0];
  }
  return sortOk(inner, 'stream');
}

// Reads trsprove's JSON answer; null when it is not one.
export function answerJson(bytes) {
  try {
    const answer = JSON.parse(decoded(bytes));
    return answer !== null && typeof answer === 'object' ? answer : null;
  } catch {
    return null;
  }
}

// The verdict on a specification: {verdict, cause, words, first, lines}.
// `prover` is the prover's run {status, stdout, stderr, json} on the
// printed system `system` (or {error} when it could not run); `findings`
// what --explain found; `equations` the number of equations. `words` are
// the paragraphs the page shows (the first begins with the verdict's
// words); `steps` the loop's steps, each with the line its rule comes from,
// and `after` what is said after them; `lines` the lines of the
// specification to mark; `undetermined`
// whether the elements of the streams may depend on the order of rewriting.
export function verdictOf({ prover, system, findings, equations }) {
  const text = prover.error ? '' : decoded(prover.stdout);
  const json = prover.error ? null : answerJson(prover.json ?? new Uint8Array(0));
  const firstWord = text.split('\n', 1)[0];
  const answered = !prover.error && prover.status === 0 && ['YES', 'NO', 'MAYBE'].includes(firstWord);
  const outside = outsideWarnings(findings);
  const facts = {
    answer: answered ? firstWord : 'failed',
    orthogonal: json?.orthogonal ?? null,
    outside: outside.length > 0,
  };
  const row = decide(facts);
  const lead = VERDICT_WORDS[row.verdict];
  const result = {
    verdict: row.verdict, cause: row.cause, words: [], steps: [], after: [], lines: [], undetermined: false,
  };
  const ruleWords = (rule) => {
    const { line } = ruleSource(rule, equations);
    return line === null ? 'the fixed rule of ":"' : `the rule of line ${line}`;
  };
  const warningWords = () => outside.map((w) => `${w.text} (line ${w.line})`).join('; ');
  const overlapWords = () => {
    const overlap = json?.overlap;
    if (json?.orthogonal === null || json?.orthogonal === undefined) {
      return 'whether its rules are orthogonal was not decided in time';
    }
    if (json['non-left-linear rule'] !== undefined) {
      const rule = json['non-left-linear rule'];
      const { line } = ruleSource(rule, equations);
      if (line !== null) result.lines.push(line);
      return `${ruleWords(rule)} (${ruleText(system, rule)}) holds a variable twice on its left`;
    }
    if (!overlap) return 'its rules are not orthogonal';
    const [i, j] = overlap.rules;
    for (const rule of [i, j]) {
      const { line } = ruleSource(rule, equations);
      if (line !== null && !result.lines.includes(line)) result.lines.push(line);
    }
    // The pair is the outer rule's rewrite first, then the inner one's.
    let said = `its rules overlap: ${ruleWords(i)} (${ruleText(system, i)}) and ${ruleWords(j)} ` +
      `(${ruleText(system, j)}) both apply to ${overlap.term}, which ${ruleWords(j)} rewrites to ` +
      `${overlap.pair[0]} and ${ruleWords(i)} to ${overlap.pair[1]}`;
    const forms = overlap['normal forms'];
    const values = Array.isArray(forms) && forms.every((form) => DATA_CONSTANTS.has(form));
    if (Array.isArray(forms) && forms[0] !== forms[1] && values && isObservation(overlap.term, system)) {
      said += `, whose normal forms ${forms[0]} and ${forms[1]} differ: this observation of a stream ` +
        'has two values, and which one comes depends on the order of rewriting';
      result.undetermined = true;
    } else if (Array.isArray(forms) && forms[0] !== forms[1]) {
      said += `, whose normal forms ${forms[0]} and ${forms[1]} differ: this term has two normal forms`;
    } else if (Array.isArray(forms)) {
      said += `, which both come to ${forms[0]}; still, the overlap puts the specification outside ` +
        'what termination shows';
    }
    return said;
  };
  switch (row.cause) {
    case 'termination':
      result.words.push(`${lead}: every element of every stream can be computed, and has one value, ` +
        'since the rewriting system terminates and its rules are orthogonal.');
      break;
    case 'warning':
      result.words.push(`${lead}: the rewriting system terminates, but the specification is outside ` +
        `what termination shows: ${warningWords()}.`);
      break;
    case 'overlap':
      // A warning that puts the specification outside the result is named
      // first: it is the cause, and the overlap may come of it.
      if (outside.length > 0) {
        result.words.push(`${lead}: the rewriting system terminates, but the specification is outside ` +
          `what termination shows: ${warningWords()}.`);
        result.words.push(`Also, ${overlapWords()}.`);
      } else {
        result.words.push(`${lead}: the rewriting system terminates, but ${overlapWords()}.`);
      }
      break;
    case 'loop': {
      const loop = loopOf(text);
      const observation = outside.length === 0 && loop !== null && isObservation(loop.first, system);
      if (outside.length > 0) {
        result.words.push(`${lead}: the specification is outside what a proof of termination shows: ` +
          `${warningWords()}. The rewriting system has a loop too, which may come of that.`);
      } else {
        result.words.push(`${lead}: the rewriting system has a loop, so it does not terminate, and ` +
          'termination (with orthogonal rules, and no warning that puts the specification outside ' +
          'the result) is what would show the specification well-defined. A loop does not show ' +
          'that the specification is ill-defined.');
      }
      if (loop !== null) {
        const what = observation ? 'This observation' : 'This term';
        result.words.push(`${what} can be rewritten for ever: ${loop.first}, and then`);
        for (const step of loop.steps) {
          const { line } = ruleSource(step.rule, equations);
          if (line !== null && !result.lines.includes(line)) result.lines.push(line);
          result.steps.push({ ...step, line, by: ruleWords(step.rule) });
        }
        if (loop.repeats) result.after.push(loop.repeats);
      }
      break;
    }
    default: {
      if (answered) {
        result.words.push(`${lead}: trsprove showed neither termination nor a loop: ` +
          `${maybeReason(text)}.`);
        break;
      }
      let why;
      if (prover.error) why = `the prover could not run (${prover.error})`;
      else if (/not enough memory/.test(decoded(prover.stderr))) why = 'the prover ran out of memory';
      else {
        const line = decoded(prover.stderr).trim().replace(/^trsprove: /, '');
        why = `trsprove ended with exit status ${prover.status}${line ? `: ${line}` : ''}`;
      }
      result.words.push(`${lead}: ${why}.`);
    }
  }
  result.lines.sort((a, b) => a - b);
  return result;
}
