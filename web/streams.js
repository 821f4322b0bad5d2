// The first elements of the streams that a printed rewriting system defines.
// The system is read back from the text stream2trs printed, and the element
// k of a stream NAME is the normal form of hd(tl(...tl(NAME)...)) with k
// times tl. Rewriting is lazy: a subterm is rewritten only where the
// left-hand side of a rule needs its root. Terms are graphs, so a subterm
// bound to a variable is shared and rewritten once, and a rewritten node
// points to its result. A step budget and a depth limit end the work on a
// stream that is not productive; its line then ends with "…".

const OPEN = 40, CLOSE = 41, COMMA = 44;

class Unreadable extends Error {}
class OutOfBudget extends Error {}

// One node of a term graph: a symbol, its arguments, and once rewritten the
// node it was rewritten to.
function node(name, args) {
  return { name, args, key: `${args.length}/${name}`, to: null };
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

function follow(term) {
  while (term.to !== null) term = term.to;
  return term;
}

// Rewrites the terms of one system, counting steps against a budget.
class Rewriter {
  constructor(rules, budget, depthLimit) {
    this.byRoot = new Map();
    for (const rule of rules) {
      if (!this.byRoot.has(rule.lhs.key)) this.byRoot.set(rule.lhs.key, []);
      this.byRoot.get(rule.lhs.key).push(rule);
    }
    this.stepsLeft = budget;
    this.depthLimit = depthLimit;
    this.depth = 0;
  }

  // Rewrites at the root until no rule applies there, and returns the node
  // the term now stands for.
  headNormalForm(term) {
    if (++this.depth > this.depthLimit) throw new OutOfBudget();
    try {
      for (;;) {
        term = follow(term);
        const step = this.applicableRule(term);
        if (step === null) return term;
        if (--this.stepsLeft < 0) throw new OutOfBudget();
        const result = this.instance(step.rule.rhs, step.bindings);
        term.to = result;
        term = result;
      }
    } finally {
      this.depth -= 1;
    }
  }

  // The first rule, in the order of the system, that applies at the root of
  // `term`, with the bindings of its variables; null when none does.
  applicableRule(term) {
    for (const rule of this.byRoot.get(term.key) ?? []) {
      const bindings = new Map();
      if (this.matchArguments(rule.lhs, term, bindings)) return { rule, bindings };
    }
    return null;
  }

  matchArguments(pattern, term, bindings) {
    return pattern.args.every((p, i) => this.match(p, term.args[i], bindings));
  }

  match(pattern, term, bindings) {
    if (pattern.variable !== undefined) {
      bindings.set(pattern.variable, term);
      return true;
    }
    term = this.headNormalForm(term);
    return term.key === pattern.key && this.matchArguments(pattern, term, bindings);
  }

  instance(pattern, bindings) {
    if (pattern.variable !== undefined) return bindings.get(pattern.variable);
    return node(pattern.name, pattern.args.map((p) => this.instance(p, bindings)));
  }

  // The normal form of a term, written in prefix form.
  normalFormText(term) {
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
// complete, steps}, where `complete` is false when the budget of steps ran out (or
// the terms grew too deep) before the last element, and `steps` counts the
// rewrite steps taken. Throws Unreadable when
// the text is not a rewriting system.
export function streamPrefixes(text, { count = 20, budget = 20000, depthLimit = 1000 } = {}) {
  const { rules } = readSystem(text);
  return constantStreams(rules).map((name) => {
    const rewriter = new Rewriter(rules, budget, depthLimit);
    const elements = [];
    let stream = node(name, []);
    try {
      while (elements.length < count) {
        elements.push(rewriter.normalFormText(node('hd', [stream])));
        stream = node('tl', [stream]);
      }
      return { name, elements, complete: true, steps: budget - rewriter.stepsLeft };
    } catch (error) {
      // A stack that overflows before the depth limit is reached is the same
      // verdict: the terms grew too deep (RangeError, or InternalError in
      // some browsers).
      const tooDeep = error instanceof RangeError || error?.name === 'InternalError';
      if (!(error instanceof OutOfBudget) && !tooDeep) throw error;
      return { name, elements, complete: false, steps: budget };
    }
  });
}

export { Unreadable };

// The line the page shows for one stream: "NAME: e0 e1 ...", ended by "…"
// when the stream gave fewer elements than asked for.
export function prefixLine({ name, elements, complete }) {
  return [`${name}:`, ...elements, ...(complete ? [] : ['…'])].join(' ');
}
