// The first elements of the streams that a printed rewriting system defines.
// The system is read back from the text stream2trs printed, and the element
// k of a stream NAME is the normal form of hd(tl(...tl(NAME)...)) with k
// times tl. Rewriting is lazy: a subterm is rewritten only where the
// left-hand side of a rule needs its root. Terms are graphs, so a subterm
// bound to a variable is shared and rewritten once, and a rewritten node
// points to its result. A budget of work (rewrite steps, rules tried, nodes
// written) and a depth limit end the work on a stream that is not
// productive; its line then ends with "…".

const OPEN = 40, CLOSE = 41, COMMA = 44;

// One character per byte, its code equal to the byte: the form in which a
// system is read, as its names are bytes. (A TextDecoder for "latin1" would
// read the bytes 0x80 to 0x9f as windows-1252.)
export function byteString(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 8192) {
    text += String.fromCharCode(...bytes.subarray(at, at + 8192));
  }
  return text;
}

class Unreadable extends Error {}
class OutOfBudget extends Error {}

// One node of a term graph: a symbol, its arguments, once rewritten the node
// it was rewritten to, and whether it is known to be in head normal form.
function node(name, args) {
  return { name, args, key: `${args.length}/${name}`, to: null, stable: false };
}

// Reads one term of `text` (a string of bytes, one character each) from
// `at`; `variables` tells which names of arity 0 are variables.
function readTerm(text, at, variables) {
  let end = at;
  while (end < text.length) {
    const c = text.charCodeAt(end);
    if (c === OPEN || c === CLOSE || c === COMMA || c === 32) break;
    end += 1;
  }
  const name = text.slice(at, end);
  if (text.charCodeAt(end) !== OPEN) {
    if (variables.has(name)) return { term: { variable: name }, end };
    return { term: node(name, []), end };
  }
  const args = [];
  let next = end + 1;
  for (;;) {
    const arg = readTerm(text, next, variables);
    args.push(arg.term);
    const c = text.charCodeAt(arg.end);
    if (c === CLOSE) return { term: node(name, args), end: arg.end + 1 };
    if (c !== COMMA) throw new Unreadable(`unreadable term: ${text}`);
    next = arg.end + 1;
  }
}

function readWhole(text, variables) {
  const { term, end } = readTerm(text, 0, variables);
  if (end !== text.length) throw new Unreadable(`unreadable term: ${text}`);
  return term;
}

// The rules of a printed system, from its text as a string of bytes; throws
// Unreadable when the text is not a rewriting system.
export function readSystem(text) {
  const lines = text.split('\n');
  if (lines.at(-1) === '') lines.pop();
  const header = /^\(VAR((?: [^ ()]+)*)\)$/.exec(lines[0] ?? '');
  if (!header || lines[1] !== '(RULES' || lines.at(-1) !== ')') {
    throw new Unreadable('not a rewriting system');
  }
  const variables = new Set(header[1].split(' ').filter((name) => name !== ''));
  const rules = lines.slice(2, -1).map((line) => {
    const arrow = line.indexOf(' -> ');
    if (arrow < 0) throw new Unreadable(`not a rule: ${line}`);
    const lhs = readWhole(line.slice(0, arrow), variables);
    if (lhs.variable !== undefined) throw new Unreadable(`a variable as left-hand side: ${line}`);
    return { lhs, rhs: readWhole(line.slice(arrow + 4), variables) };
  });
  return { variables, rules };
}

// The node a term was last rewritten to; the chain walked is shortened, so
// that no chain is walked twice.
function follow(term) {
  let end = term;
  while (end.to !== null) end = end.to;
  while (term.to !== null && term.to !== end) {
    const next = term.to;
    term.to = end;
    term = next;
  }
  return end;
}

// For each root the rules in the order of the system, and, where every rule
// of that root has a symbol as first argument (hd and tl in every printed
// system), those rules by that symbol too.
function indexRules(rules) {
  const byRoot = new Map();
  for (const rule of rules) {
    if (!byRoot.has(rule.lhs.key)) byRoot.set(rule.lhs.key, { all: [], byFirst: new Map() });
    byRoot.get(rule.lhs.key).all.push(rule);
  }
  for (const entry of byRoot.values()) {
    const firsts = entry.all.map((rule) => rule.lhs.args[0]);
    if (firsts.some((first) => first === undefined || first.variable !== undefined)) {
      entry.byFirst = null;
      continue;
    }
    entry.all.forEach((rule, i) => {
      if (!entry.byFirst.has(firsts[i].key)) entry.byFirst.set(firsts[i].key, []);
      entry.byFirst.get(firsts[i].key).push(rule);
    });
  }
  return byRoot;
}

// Rewrites the terms of one system. Every rewrite step and every rule
// tried counts against the budget, so that no term, however it is built,
// takes more work than the budget allows.
class Rewriter {
  constructor(byRoot, budget, depthLimit) {
    this.byRoot = byRoot;
    this.workLeft = budget;
    this.depthLimit = depthLimit;
    this.depth = 0;
  }

  spend() {
    if (--this.workLeft < 0) throw new OutOfBudget();
  }

  // Rewrites at the root until no rule applies there, and returns the node
  // the term now stands for. A node found in head normal form is marked, so
  // that it is never matched again.
  headNormalForm(term) {
    if (++this.depth > this.depthLimit) throw new OutOfBudget();
    try {
      for (;;) {
        term = follow(term);
        if (term.stable) return term;
        const step = this.applicableRule(term);
        if (step === null) {
          term.stable = true;
          return term;
        }
        this.spend();
        const result = this.instance(step.rule.rhs, step.bindings);
        term.to = result;
        term = result;
      }
    } finally {
      this.depth -= 1;
    }
  }

  // The rule that applies at the root of `term`, with the bindings of its
  // variables, or null when none does. A rule that matches the term as it
  // stands is taken first, so that nothing is rewritten that no rule needs;
  // only then are the arguments rewritten where the rules, in order, need
  // their roots.
  applicableRule(term) {
    const entry = this.byRoot.get(term.key);
    if (entry === undefined) return null;
    const first = () => follow(term.args[0]).key;
    const asItStands = entry.byFirst === null ? entry.all : entry.byFirst.get(first()) ?? [];
    for (const forcing of [false, true]) {
      let rules = asItStands;
      if (forcing && entry.byFirst !== null) {
        this.headNormalForm(term.args[0]);
        rules = entry.byFirst.get(first()) ?? [];
      }
      for (const rule of rules) {
        this.spend();
        const bindings = new Map();
        if (this.matchArguments(rule.lhs, term, bindings, forcing)) return { rule, bindings };
      }
    }
    return null;
  }

  matchArguments(pattern, term, bindings, forcing) {
    return pattern.args.every((p, i) => this.match(p, term.args[i], bindings, forcing));
  }

  match(pattern, term, bindings, forcing) {
    if (pattern.variable !== undefined) {
      bindings.set(pattern.variable, term);
      return true;
    }
    term = forcing ? this.headNormalForm(term) : follow(term);
    return term.key === pattern.key && this.matchArguments(pattern, term, bindings, forcing);
  }

  instance(pattern, bindings) {
    if (pattern.variable !== undefined) return bindings.get(pattern.variable);
    return node(pattern.name, pattern.args.map((p) => this.instance(p, bindings)));
  }

  // The normal form of a term, written in prefix form.
  normalFormText(term) {
    this.spend();
    term = this.headNormalForm(term);
    if (term.args.length === 0) return term.name;
    if (++this.depth > this.depthLimit) throw new OutOfBudget();
    try {
      return `${term.name}(${term.args.map((a) => this.normalFormText(a)).join(',')})`;
    } finally {
      this.depth -= 1;
    }
  }
}

// The names of the constant streams of a system, in the order of their rules:
// every left-hand side hd(NAME) whose NAME has no arguments.
function constantStreams(rules) {
  const names = [];
  for (const { lhs } of rules) {
    const [observed] = lhs.args;
    if (lhs.key === '1/hd' && observed.variable === undefined && observed.args.length === 0
        && !names.includes(observed.name)) {
      names.push(observed.name);
    }
  }
  return names;
}

// The first `count` elements of every constant stream of the printed system
// `text` (a string of bytes, one character each): a list of {name, elements,
// complete, work}, where `complete` is false when the budget ran out (or the
// terms grew too deep) before the last element, and `work` is the part of
// the budget spent. Throws Unreadable when the text is not a rewriting
// system.
export function streamPrefixes(text, { count = 20, budget = 50000, depthLimit = 1000 } = {}) {
  const { rules } = readSystem(text);
  const byRoot = indexRules(rules);
  return constantStreams(rules).map((name) => {
    const rewriter = new Rewriter(byRoot, budget, depthLimit);
    const elements = [];
    let stream = node(name, []);
    try {
      while (elements.length < count) {
        elements.push(rewriter.normalFormText(node('hd', [stream])));
        stream = node('tl', [stream]);
      }
      return { name, elements, complete: true, work: budget - rewriter.workLeft };
    } catch (error) {
      // A stack that overflows before the depth limit is reached is the same
      // verdict: the terms grew too deep (RangeError, or InternalError in
      // some browsers).
      const tooDeep = error instanceof RangeError || error?.name === 'InternalError';
      if (!(error instanceof OutOfBudget) && !tooDeep) throw error;
      return { name, elements, complete: false, work: budget - Math.max(rewriter.workLeft, 0) };
    }
  });
}

export { Unreadable };

// The line the page shows for one stream: "NAME: e0 e1 ...", ended by "…"
// when the stream gave fewer elements than asked for.
export function prefixLine({ name, elements, complete }) {
  return [`${name}:`, ...elements, ...(complete ? [] : ['…'])].join(' ');
}
