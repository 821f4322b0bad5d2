#!/usr/bin/env python3
"""Check a termination proof that trsprove wrote with --json.

Usage: check_proof.py SYSTEM PROOF.json

SYSTEM is the term rewriting system in the plain TRS format that the proof is
about; PROOF.json is trsprove's answer.  The exit status is 0 when the proof
holds (or, for MAYBE, claims nothing), and what it says of orthogonality
too, 1 when it does not, with one line saying where and why, and 2 for a
usage error or a file that cannot be read or parsed at all.

The checker shares nothing with the prover and trusts nothing it can
recompute from the system:

* It tracks the set of rules, or of dependency pairs, that each step of the
  tree is about, and refuses a step whose kind it does not know, a missing or
  malformed member, and a leaf that still leaves rules or pairs to show.
* rule removal: every symbol of the rules has one linear form with all
  argument coefficients at least 1; every rule is weakly decreasing, every
  removed rule is one of the rules and strictly decreasing.
* freezing: inner symbols are not defined, no left-hand side is an outer
  symbol over a variable, and the closure, which the checker builds itself,
  is, rule by rule frozen, among the listed rules; the closure member must
  list exactly the rules that the closure adds to the rules.
* dependency pairs: no variable left-hand side, no right-hand side variable
  missing on the left, a tuple symbol for each defined symbol, and the
  listed pairs hold every pair the checker computes.
* dependency graph: the checker estimates the graph itself (cap of the
  right-hand side, every variable renamed, then unification) and every
  strongly connected component with a cycle must lie in a listed component.
* subterm criterion and reduction pair: projections, usable rules (which
  the checker computes, through only the arguments that the order does not
  ignore; the listed ones must hold them all, and may hold more rules, each
  oriented as well), and every inequality, c(x,y) >= x and >= y among
  them.  A polynomial order must be weakly monotone, and is compared in
  exact integers; a path order (only in a reduction pair: rule removal
  takes a strictly monotone polynomial) must have filters, levels and
  statuses that are well formed, over symbols of the terms compared, and
  is compared by the recursive path order on the filtered terms, each
  comparison of two subterms made once, up to a bound.
* Every name the proof introduces is fresh: no name of the input, and
  introduced once in the whole proof.  Listed rules and pairs may hold only
  the symbols their step allows (the frozen rules those of the rules and the
  frozen symbols, the pairs those of the rules and the tuple symbols, the
  usable rules are rules of the rules), so no other name can slip in.
* A loop is replayed step by step on the input's rules, and the last term
  must hold the instance of the first at the given position.
* Orthogonality, which every answer states (null: not decided): the checker
  finds the first rule that is not left-linear, or else the first overlap,
  itself, through its own index and unifier, and the claim must name the
  same; the overlapped term and the critical pair must be those of the most
  general unifier up to one renaming of variables, and normal forms (only
  for a YES) must be irreducible and reached from their side, by innermost
  rewriting or else by a bounded search over every rewrite step.

Rules and pairs compare up to a one-to-one renaming of their variables.
"""

import collections
import itertools
import json
import sys
import threading

HOLDS, REFUSED, BAD_INPUT = 0, 1, 2

# Bounds on the work a proof can ask for: past them the checker refuses, as
# a refusal is always safe and a checker that never ends is of no use.
MAX_FORMS = 10_000          # linear forms in the value of one term
MAX_CLOSURE = 10_000        # rules in the closure of a freezing step
MAX_TERM_SIZE = 1_000_000   # symbols in a term that a loop reaches
MAX_COMPARISONS = 2_000_000 # comparisons of filtered terms in one path order
MAX_LINE = 2_000            # characters of the line the checker prints
MAX_NORMALISING_STEPS = 100_000  # innermost steps to replay a claimed normal form
MAX_REACHED = 20_000        # terms that the search for a normal form reached may visit


class Refused(Exception):
    """The proof does not hold: where (a path in the answer) and why."""

    def __init__(self, path, reason):
        super().__init__(f"{path}: {reason}")
        self.path = path
        self.reason = reason
        self.kind = None  # the kind of the innermost step, once known


class BadInput(Exception):
    """A file that cannot be read or parsed at all."""


# ---------------------------------------------------------------------------
# Terms: ("v", key) is a variable, ("f", name, args) an application.  A key
# is a name for a variable of the input or the proof, an int in a canonical
# rule, and a tuple for a variable the checker makes up, so that made-up
# variables never meet the others.

def var(key):
    return ("v", key)


def app(name, args=()):
    return ("f", name, tuple(args))


def is_var(t):
    return t[0] == "v"


def symbol(t):
    """The symbol at the root of t: its name and its number of arguments."""
    return (t[1], len(t[2]))


def subterms(t):
    """Every subterm of t, t itself first."""
    stack = [t]
    while stack:
        u = stack.pop()
        yield u
        if not is_var(u):
            stack.extend(reversed(u[2]))


def proper_subterms(t):
    if not is_var(t):
        for arg in t[2]:
            yield from subterms(arg)


def variables_of(t):
    """The keys of the variables of t, each once, in order of occurrence."""
    return list(dict.fromkeys(u[1] for u in subterms(t) if is_var(u)))


def symbols_of(t):
    return {symbol(u) for u in subterms(t) if not is_var(u)}


def substitute(t, sigma):
    """t with each variable that sigma maps replaced, all at once."""
    if is_var(t):
        return sigma.get(t[1], t)
    return ("f", t[1], tuple(substitute(arg, sigma) for arg in t[2]))


def is_subterm(small, big):
    return any(u == small for u in subterms(big))


def subterm_at(t, position, path):
    for i in position:
        if is_var(t) or i > len(t[2]):
            raise Refused(path, f"position {position} is not in the term {show(t)}")
        t = t[2][i - 1]
    return t


def replace_at(t, position, new):
    if not position:
        return new
    i = position[0] - 1
    args = list(t[2])
    args[i] = replace_at(args[i], position[1:], new)
    return ("f", t[1], tuple(args))


def term_size_exceeds(t, limit):
    count = 0
    stack = [t]
    while stack:
        u = stack.pop()
        count += 1
        if count > limit:
            return True
        if not is_var(u):
            stack.extend(u[2])
    return False


def fresh_variables():
    """A source of variables that no input, proof or other call can hold."""
    counter = itertools.count()
    source = object()
    return lambda: var((source, next(counter)))


def canonical(rule):
    """The rule with its variables numbered in order of first occurrence:
    two rules are the same up to renaming exactly when these are equal."""
    numbers = {}

    def walk(t):
        if is_var(t):
            return var(numbers.setdefault(t[1], len(numbers)))
        return ("f", t[1], tuple(walk(arg) for arg in t[2]))

    lhs, rhs = rule
    return (walk(lhs), walk(rhs))


class RuleSet:
    """A set of rules or pairs up to renaming, in the order first given."""

    def __init__(self, rules=()):
        self._rules = {}
        for rule in rules:
            self.add(rule)

    def add(self, rule):
        """Add the rule; say whether it was new."""
        key = canonical(rule)
        if key in self._rules:
            return False
        self._rules[key] = rule
        return True

    def __contains__(self, rule):
        return canonical(rule) in self._rules

    def __iter__(self):
        return iter(list(self._rules.values()))

    def __len__(self):
        return len(self._rules)

    def without(self, removed):
        gone = {canonical(rule) for rule in removed}
        return RuleSet(r for k, r in self._rules.items() if k not in gone)


def printable(text):
    """Text for a one-line message: bytes outside ASCII's printable range
    become \\xhh."""
    return "".join(c if 32 <= ord(c) < 127 else f"\\x{ord(c):02x}" for c in text)


def show(t):
    if is_var(t):
        return t[1] if isinstance(t[1], str) else "_"
    if not t[2]:
        return t[1]
    return f"{t[1]}({','.join(show(arg) for arg in t[2])})"


def show_rule(rule):
    return f"{show(rule[0])} -> {show(rule[1])}"


def show_symbol(sym):
    return f"{sym[0]}/{sym[1]}"


# ---------------------------------------------------------------------------
# The system, in the plain TRS format.  Only blanks and line feeds separate
# tokens; "(", ")" and "," are tokens of their own; any other run of bytes
# is a name.

DELIMITERS = "(),"


def tokenize(text):
    tokens = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in " \n":
            i += 1
        elif c in DELIMITERS:
            tokens.append(c)
            i += 1
        else:
            j = i
            while j < n and text[j] not in " \n(),":
                j += 1
            tokens.append(text[i:j])
            i = j
    return tokens


class Tokens:
    def __init__(self, text):
        self._tokens = tokenize(text)
        self._next = 0
        self.pending = None  # the name that follows an arrow in one run

    def peek(self):
        if self.pending is not None:
            return self.pending
        return self._tokens[self._next] if self._next < len(self._tokens) else None

    def take(self):
        token = self.peek()
        if token is None:
            raise BadInput("the system ends in the middle of a section")
        if self.pending is not None:
            self.pending = None
        else:
            self._next += 1
        return token

    def take_name(self, what):
        token = self.take()
        if token in DELIMITERS:
            # A term that starts with "(" or "," would have the empty name.
            raise BadInput(f"expected {what}, found '{token}' (the empty name is not allowed)")
        return token


def read_raw_term(tokens):
    """A term as (name, arguments); arguments None when no parenthesis
    follows the name."""
    name = tokens.take_name("a name")
    if tokens.peek() != "(":
        return (name, None)
    tokens.take()
    args = []
    if tokens.peek() == ")":
        tokens.take()
        return (name, args)
    while True:
        args.append(read_raw_term(tokens))
        token = tokens.take()
        if token == ")":
            return (name, args)
        if token != ",":
            raise BadInput(f"expected ',' or ')' in the arguments of {name}, found {token}")


def read_raw_rule(tokens):
    lhs = read_raw_term(tokens)
    arrow = tokens.take()
    if arrow in DELIMITERS or not arrow.startswith("->"):
        raise BadInput(f"expected -> after a left-hand side, found {arrow}")
    if len(arrow) > 2:
        tokens.pending = arrow[2:]
    return (lhs, read_raw_term(tokens))


def skip_comment(tokens):
    depth = 1
    while depth:
        token = tokens.take()
        if token == "(":
            depth += 1
        elif token == ")":
            depth -= 1


def raw_to_term(raw, var_names):
    name, args = raw
    if name in var_names:
        if args is not None:
            raise BadInput(f"the variable {name} has arguments")
        return var(name)
    return app(name, [raw_to_term(arg, var_names) for arg in args or ()])


class System:
    def __init__(self, var_names, rules):
        self.var_names = frozenset(var_names)
        self.rules = rules
        self.symbols = set()
        for lhs, rhs in rules:
            self.symbols |= symbols_of(lhs) | symbols_of(rhs)
        self.symbol_names = frozenset(name for name, _ in self.symbols)
        self.names = self.symbol_names | self.var_names


def parse_system(text):
    tokens = Tokens(text)
    var_names, raw_rules = set(), []
    while tokens.peek() is not None:
        if tokens.take() != "(":
            raise BadInput("expected '(' to open a section")
        keyword = tokens.take_name("a section name")
        if keyword == "VAR":
            while tokens.peek() != ")":
                var_names.add(tokens.take_name("a variable"))
            tokens.take()
        elif keyword == "RULES":
            while tokens.peek() != ")":
                raw_rules.append(read_raw_rule(tokens))
            tokens.take()
        elif keyword == "COMMENT":
            skip_comment(tokens)
        else:
            raise BadInput(f"unknown section ({keyword}")
    # Variables are known only once every VAR section is read.
    rules = [(raw_to_term(lhs, var_names), raw_to_term(rhs, var_names))
             for lhs, rhs in raw_rules]
    return System(var_names, rules)


def read_system(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise BadInput(f"cannot read {path}: {e.strerror}")
    # One character per byte, as the proof's strings are.
    return parse_system(data.decode("latin-1"))


# ---------------------------------------------------------------------------
# The answer, in JSON.

class DuplicateMember(Exception):
    pass


class NotAnInteger:
    """What a JSON number with a fraction or an exponent becomes: never an
    int, so every use of it is refused."""

    def __init__(self, text):
        self.text = text


def _object_without_duplicates(pairs):
    obj = {}
    for key, value in pairs:
        if key in obj:
            # Which of the two a reader takes is anybody's guess.
            raise DuplicateMember(key)
        obj[key] = value
    return obj


def _refuse_constant(name):
    raise ValueError(f"{name} is not JSON")


def load_answer(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise BadInput(f"cannot read {path}: {e.strerror}")
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        raise BadInput("the proof is not ASCII text")
    try:
        return json.loads(text, object_pairs_hook=_object_without_duplicates,
                          parse_float=NotAnInteger, parse_constant=_refuse_constant)
    except DuplicateMember as e:
        raise Refused("answer", f'an object has the member "{str(e)}" twice')
    except (ValueError, RecursionError) as e:
        raise BadInput(f"the proof is not JSON: {e}")


def member(obj, key, path):
    if not isinstance(obj, dict):
        raise Refused(path, "is not a JSON object")
    if key not in obj:
        raise Refused(path, f'has no member "{key}"')
    return obj[key]


def as_list(value, path):
    if not isinstance(value, list):
        raise Refused(path, "is not a list")
    return value


def as_int(value, path):
    # bool is an int to Python, not to JSON.
    if type(value) is not int:
        raise Refused(path, "is not an integer")
    return value


def as_str(value, path):
    if not isinstance(value, str):
        raise Refused(path, "is not a string")
    if any(ord(c) > 255 for c in value):
        raise Refused(path, "holds a character above U+00FF, which stands for no byte")
    return value


def as_name(value, path):
    name = as_str(value, path)
    if not name or any(c in "(), \n" for c in name):
        raise Refused(path, f"'{name}' is not a name")
    return name


def parse_term(text, variables, path):
    """A term of the proof; the names in variables are its variables."""
    text = as_str(text, path)
    if " " in text or "\n" in text:
        raise Refused(path, f"the term '{text}' holds a blank")
    term, end = _read_term(text, 0, variables, path)
    if end != len(text):
        raise Refused(path, f"'{text}' is not one term")
    return term


def _read_term(text, i, variables, path):
    j = i
    while j < len(text) and text[j] not in DELIMITERS:
        j += 1
    name = text[i:j]
    if not name:
        raise Refused(path, f"'{text}' has an empty name at offset {i}")
    if j == len(text) or text[j] != "(":
        return (var(name) if name in variables else app(name)), j
    if name in variables:
        raise Refused(path, f"the variable {name} has arguments")
    args = []
    j += 1
    while True:
        arg, j = _read_term(text, j, variables, path)
        args.append(arg)
        if j < len(text) and text[j] == ",":
            j += 1
        elif j < len(text) and text[j] == ")":
            return app(name, args), j + 1
        else:
            raise Refused(path, f"'{text}' has unbalanced parentheses")


def parse_rule(text, variables, path):
    """'lhs -> rhs', one blank on either side of the arrow."""
    parts = as_str(text, path).split(" ")
    if len(parts) != 3 or parts[1] != "->":
        raise Refused(path, f"'{text}' is not of the form 'lhs -> rhs'")
    return (parse_term(parts[0], variables, path), parse_term(parts[2], variables, path))


def parse_rules(value, variables, path):
    return [parse_rule(text, variables, f"{path}[{k}]")
            for k, text in enumerate(as_list(value, path))]


def parse_symbol(obj, variables, path):
    name = as_name(member(obj, "name", path), f"{path}.name")
    arity = as_int(member(obj, "arity", path), f"{path}.arity")
    if arity < 0:
        raise Refused(path, "has a negative arity")
    if name in variables:
        raise Refused(path, f"{name} is a variable, not a symbol")
    return (name, arity)


def parse_position(value, path):
    position = [as_int(i, path) for i in as_list(value, path)]
    if any(i < 1 for i in position):
        raise Refused(path, "an argument number is below 1")
    return position


# ---------------------------------------------------------------------------
# Polynomial orders.  A form is (constant, {variable: coefficient > 0}) kept
# hashable as (constant, frozenset of items); the value of a term is the
# greatest of a set of forms.

def parse_order(order, variables, path, signature):
    """The order of a reduction pair, of either kind; signature holds the
    symbols of the terms it compares."""
    kind = member(order, "kind", path)
    if kind == "polynomial":
        return PolynomialOrder(order, variables, path)
    if kind == "path order":
        return PathOrder(order, variables, path, signature)
    raise Refused(path, f"unknown kind of order {kind!r}")


class PolynomialOrder:
    def __init__(self, order, variables, path):
        kind = member(order, "kind", path)
        if kind != "polynomial":
            raise Refused(path, f"unknown kind of order {repr(kind)}")
        self._forms = {}
        self._values = {}
        entries = as_list(member(order, "interpretation", path), f"{path}.interpretation")
        for k, entry in enumerate(entries):
            where = f"{path}.interpretation[{k}]"
            sym = parse_symbol(member(entry, "symbol", where), variables, f"{where}.symbol")
            if sym in self._forms:
                raise Refused(where, f"a second interpretation of {show_symbol(sym)}")
            self._forms[sym] = parse_forms(member(entry, "forms", where), sym, f"{where}.forms")

    def forms_of(self, sym, path):
        if sym not in self._forms:
            raise Refused(path, f"the symbol {show_symbol(sym)} has no interpretation")
        return self._forms[sym]

    def ignores(self, sym, i):
        """Whether the value of sym does not depend on its argument i: every
        form has the coefficient 0 for it.  A symbol without an
        interpretation ignores nothing."""
        forms = self._forms.get(sym)
        return forms is not None and all(coefficients[i - 1] == 0
                                         for _, coefficients in forms)

    def require_strictly_monotone(self, symbols, path):
        for sym in sorted(symbols):
            forms = self.forms_of(sym, path)
            if len(forms) != 1 or any(a < 1 for a in forms[0][1]):
                raise Refused(path, f"{show_symbol(sym)} is not one linear form "
                                    "with every argument coefficient at least 1")

    def value(self, t, path):
        if t not in self._values:
            self._values[t] = self._compute_value(t, path)
        return self._values[t]

    def _compute_value(self, t, path):
        if is_var(t):
            return {(0, frozenset({(t[1], 1)}))}
        arg_values = [self.value(arg, path) for arg in t[2]]
        result = set()
        for constant, coefficients in self.forms_of(symbol(t), path):
            # An argument with coefficient 0 adds nothing: its forms need
            # no choosing.
            used = [(a, arg_values[i]) for i, a in enumerate(coefficients) if a]
            count = 1
            for _, forms in used:
                count *= len(forms)
            if len(result) + count > MAX_FORMS:
                raise Refused(path, f"the value of {show(t)} has more than {MAX_FORMS} linear forms")
            for choice in itertools.product(*(forms for _, forms in used)):
                total, combined = constant, {}
                for (a, _), (u_constant, u_coefficients) in zip(used, choice):
                    total += a * u_constant
                    for x, b in u_coefficients:
                        combined[x] = combined.get(x, 0) + a * b
                result.add((total, frozenset(combined.items())))
        return result

    def shows(self, s, t, strict, path):
        """s >= t (s > t when strict): each form of t is met by a form of s
        with a constant at least as large (larger) and every coefficient at
        least as large."""
        s_forms = [(c, dict(co)) for c, co in self.value(s, path)]
        for t_constant, t_coefficients in self.value(t, path):
            if not any((c > t_constant if strict else c >= t_constant)
                       and all(co.get(x, 0) >= b for x, b in t_coefficients)
                       for c, co in s_forms):
                return False
        return True


def parse_forms(value, sym, path):
    forms = []
    for k, form in enumerate(as_list(value, path)):
        where = f"{path}[{k}]"
        constant = as_int(member(form, "constant", where), f"{where}.constant")
        coefficients = [as_int(a, f"{where}.coefficients")
                        for a in as_list(member(form, "coefficients", where), f"{where}.coefficients")]
        if len(coefficients) != sym[1]:
            raise Refused(where, f"{len(coefficients)} coefficients for a symbol of {sym[1]} arguments")
        if any(a < 0 for a in coefficients):
            raise Refused(where, "a coefficient is negative, so the value would not grow with it")
        forms.append((constant, tuple(coefficients)))
    # Some form with a constant of at least 0 keeps every value natural.
    if not any(constant >= 0 for constant, _ in forms):
        raise Refused(path, f"no form of {show_symbol(sym)} has a constant of at least 0")
    return forms


# ---------------------------------------------------------------------------
# Path orders: an argument filter, a precedence by levels and a status per
# symbol, and the recursive path order on the filtered terms.  A filtered
# term is a number: equal numbers are the same term, and node[number] is
# ("v", key) or ("f", symbol, argument numbers), the symbol still the one of
# the input by name and number of arguments however many it keeps.

class PathOrder:
    def __init__(self, order, variables, path, signature):
        self._path = path
        self._collapse = {}   # symbol: the argument it collapses to
        self._kept = {}       # symbol: the argument numbers it keeps
        self._level = {}      # symbol: its level
        self._status = {}     # symbol: argument indices in order, or None for multiset
        self._ids, self._nodes = {}, []
        self._greater_memo = {}
        self._comparisons = 0
        for where, sym, entry in self._entries(order, "filter", variables, path, signature):
            if ("argument" in entry) == ("arguments" in entry):
                raise Refused(where, 'has not exactly one of the members "argument" and "arguments"')
            if "argument" in entry:
                i = as_int(entry["argument"], f"{where}.argument")
                if not 1 <= i <= sym[1]:
                    raise Refused(where, f"{show_symbol(sym)} has no argument {i}")
                self._collapse[sym] = i
                continue
            at = f"{where}.arguments"
            kept = [as_int(i, at) for i in as_list(entry["arguments"], at)]
            for i in kept:
                if not 1 <= i <= sym[1]:
                    raise Refused(at, f"{show_symbol(sym)} has no argument {i}")
            if any(a >= b for a, b in zip(kept, kept[1:])):
                raise Refused(at, f"{kept} is not in increasing order")
            self._kept[sym] = tuple(kept)
        for where, sym, entry in self._entries(order, "precedence", variables, path, signature):
            self._level[sym] = as_int(member(entry, "level", where), f"{where}.level")
        for where, sym, entry in self._entries(order, "status", variables, path, signature):
            if ("lexicographic" in entry) == ("multiset" in entry):
                raise Refused(where, 'has not exactly one of the members "lexicographic" and "multiset"')
            if sym in self._collapse:
                # It roots no filtered term, and keeps no arguments to count.
                raise Refused(where, f"{show_symbol(sym)} collapses to an argument, so it has no status")
            k = len(self.kept(sym))
            if "multiset" in entry:
                if entry["multiset"] is not True:
                    raise Refused(f"{where}.multiset", "is not true")
                self._status[sym] = None
                continue
            at = f"{where}.lexicographic"
            order_of = [as_int(j, at) for j in as_list(entry["lexicographic"], at)]
            if sorted(order_of) != list(range(1, k + 1)):
                raise Refused(at, f"{order_of} is not a permutation of 1 to {k}, "
                                  f"the {k} arguments that {show_symbol(sym)} keeps")
            self._status[sym] = tuple(j - 1 for j in order_of)

    @staticmethod
    def _entries(order, key, variables, path, signature):
        """(path, symbol, entry) for each entry of the list; each symbol one
        of the terms compared, and once only."""
        at = f"{path}.{key}"
        seen = set()
        for k, entry in enumerate(as_list(member(order, key, path), at)):
            where = f"{at}[{k}]"
            sym = parse_symbol(member(entry, "symbol", where), variables, f"{where}.symbol")
            if sym not in signature:
                raise Refused(where, f"{show_symbol(sym)} is not a symbol of the terms compared")
            if sym in seen:
                raise Refused(where, f"a second entry for {show_symbol(sym)}")
            seen.add(sym)
            yield where, sym, entry

    def kept(self, sym):
        return self._kept.get(sym, tuple(range(1, sym[1] + 1)))

    def ignores(self, sym, i):
        """Whether the filter drops the argument i of sym: it collapses sym
        to another argument, or keeps a list without i."""
        if sym in self._collapse:
            return self._collapse[sym] != i
        return i not in self.kept(sym)

    def _node(self, key):
        number = self._ids.get(key)
        if number is None:
            number = self._ids[key] = len(self._nodes)
            self._nodes.append(key)
        return number

    def filtered(self, t):
        if is_var(t):
            return self._node(("v", t[1]))
        sym = symbol(t)
        if sym in self._collapse:
            return self.filtered(t[2][self._collapse[sym] - 1])
        return self._node(("f", sym, tuple(self.filtered(t[2][i - 1]) for i in self.kept(sym))))

    def _greater(self, s, t):
        """s > t for filtered terms, remembered."""
        self._comparisons += 1
        if self._comparisons > MAX_COMPARISONS:
            raise Refused(self._path, f"the path order needs more than {MAX_COMPARISONS} "
                                      "comparisons of terms")
        key = (s, t)
        known = self._greater_memo.get(key)
        if known is None:
            known = self._greater_memo[key] = self._compute_greater(s, t)
        return known

    def _compute_greater(self, s, t):
        s_node = self._nodes[s]
        if s_node[0] == "v":
            return False
        _, f, s_args = s_node
        # Some argument of s is t or greater than it.
        if any(a == t or self._greater(a, t) for a in s_args):
            return True
        t_node = self._nodes[t]
        if t_node[0] == "v":
            return False
        _, g, t_args = t_node
        # Otherwise f above g, or f is g and the arguments greater by its
        # status; in both cases s greater than every argument of t.
        if f != g and not self._level.get(f, 0) > self._level.get(g, 0):
            return False
        if not all(self._greater(s, b) for b in t_args):
            return False
        if f != g:
            return True
        status = self._status.get(f, tuple(range(len(s_args))))
        if status is None:
            s_left = collections.Counter(s_args) - collections.Counter(t_args)
            t_left = collections.Counter(t_args) - collections.Counter(s_args)
            if not s_left and not t_left:
                return False
            return all(any(self._greater(a, b) for a in s_left) for b in t_left)
        for j in status:
            if s_args[j] != t_args[j]:
                return self._greater(s_args[j], t_args[j])
        return False

    def shows(self, s, t, strict, path):
        """s >= t (s > t when strict) by the filtered terms."""
        fs, ft = self.filtered(s), self.filtered(t)
        return (not strict and fs == ft) or self._greater(fs, ft)


def symbols_of_rules(rules):
    found = set()
    for lhs, rhs in rules:
        found |= symbols_of(lhs) | symbols_of(rhs)
    return found


def require_signature(rules, allowed, path, what):
    """Every symbol of the rules is allowed.  Rules and pairs may hold no
    other symbols, so that the symbols of every set the proof is about are
    the input's and those the proof introduces: these last must be fresh,
    and a name that crept in would escape that check."""
    for rule in rules:
        for sym in sorted(symbols_of(rule[0]) | symbols_of(rule[1])):
            if sym not in allowed:
                raise Refused(path, f"the {what} {show_rule(rule)} holds {show_symbol(sym)}, "
                                    "which is not one of its symbols")


def require_decreasing(order, rules, strict, path, what):
    for rule in rules:
        if not order.shows(rule[0], rule[1], strict, path):
            relation = ">" if strict else ">="
            raise Refused(path, f"the order does not show lhs {relation} rhs for the {what} "
                                f"{show_rule(rule)}")


# ---------------------------------------------------------------------------
# Dependency pairs, the graph estimate, usable rules.

def defined_symbols(rules):
    return {symbol(lhs) for lhs, _ in rules if not is_var(lhs)}


def dependency_pairs(rules, defined, tuple_of):
    for lhs, rhs in rules:
        below_lhs = set(proper_subterms(lhs))
        for u in subterms(rhs):
            if not is_var(u) and symbol(u) in defined and u not in below_lhs:
                yield (mark(lhs, tuple_of), mark(u, tuple_of))


def mark(t, tuple_of):
    return app(tuple_of[symbol(t)][0], t[2])


def cap(t, defined, fresh):
    """t with every subterm that has a defined root, from the root down, and
    every variable occurrence replaced by a fresh variable."""
    if is_var(t) or symbol(t) in defined:
        return fresh()
    return app(t[1], [cap(arg, defined, fresh) for arg in t[2]])


def unify(s, t):
    """Robinson's unification with the occurs check: the bindings and their
    walk when s and t unify, else None."""
    bindings = {}

    def walk(u):
        while is_var(u) and u[1] in bindings:
            u = bindings[u[1]]
        return u

    def occurs(key, u):
        stack = [u]
        while stack:
            w = walk(stack.pop())
            if is_var(w):
                if w[1] == key:
                    return True
            else:
                stack.extend(w[2])
        return False

    todo = [(s, t)]
    while todo:
        a, b = todo.pop()
        a, b = walk(a), walk(b)
        if a == b:
            continue
        if is_var(b):
            a, b = b, a
        if is_var(a):
            if occurs(a[1], b):
                return None
            bindings[a[1]] = b
            continue
        if symbol(a) != symbol(b):
            return None
        todo.extend(zip(a[2], b[2]))
    return bindings, walk


def unifiable(s, t):
    return unify(s, t) is not None


def graph_edges(pairs, defined):
    """edges[i]: the pairs that may follow pair i in a chain."""
    fresh = fresh_variables()
    edges = []
    for _, t in pairs:
        # cap(t) holds only fresh variables: it is apart from every pair.
        capped = cap(t, defined, fresh)
        edges.append([j for j, (u, _) in enumerate(pairs) if unifiable(capped, u)])
    return edges


def strongly_connected_components(edges):
    """Tarjan's algorithm, without recursion."""
    n = len(edges)
    index, low = [None] * n, [0] * n
    on_stack, stack, components = [False] * n, [], []
    counter = itertools.count()
    for root in range(n):
        if index[root] is not None:
            continue
        index[root] = low[root] = next(counter)
        stack.append(root)
        on_stack[root] = True
        work = [(root, iter(edges[root]))]
        while work:
            v, successors = work[-1]
            for w in successors:
                if index[w] is None:
                    index[w] = low[w] = next(counter)
                    stack.append(w)
                    on_stack[w] = True
                    work.append((w, iter(edges[w])))
                    break
                if on_stack[w]:
                    low[v] = min(low[v], index[w])
            else:
                work.pop()
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[v])
                if low[v] == index[v]:
                    component = []
                    while True:
                        w = stack.pop()
                        on_stack[w] = False
                        component.append(w)
                        if w == v:
                            break
                    components.append(sorted(component))
    return components


def looked_at(t, order):
    """The symbols of t where the order looks: at the root, and below a
    subterm where it looks at each argument that the order does not ignore."""
    found = set()
    stack = [t]
    while stack:
        u = stack.pop()
        if is_var(u):
            continue
        sym = symbol(u)
        found.add(sym)
        stack.extend(arg for i, arg in enumerate(u[2], 1) if not order.ignores(sym, i))
    return found


def usable_rules(pairs, rules, order):
    """The least set of rules that holds those whose left-hand side has a
    root f for each f where the order looks in the right-hand side of a
    pair, or of a rule of the set."""
    by_root = {}
    for rule in rules:
        if not is_var(rule[0]):
            by_root.setdefault(symbol(rule[0]), []).append(rule)
    usable = RuleSet()
    todo = [sym for _, t in pairs for sym in looked_at(t, order)]
    seen = set()
    while todo:
        sym = todo.pop()
        if sym in seen:
            continue
        seen.add(sym)
        for rule in by_root.get(sym, ()):
            usable.add(rule)
            todo.extend(looked_at(rule[1], order))
    return usable


# ---------------------------------------------------------------------------
# Freezing.

def wrap(h, t):
    return app(h[0], [t])


def variables_under(h, rule):
    """The variables that stand as the argument of h in the rule."""
    return {u[2][0][1] for side in rule for u in subterms(side)
            if not is_var(u) and symbol(u) == h and is_var(u[2][0])}


def closure_additions(rule, h, f, fresh):
    """The rules that the entry of outer h and inner f adds for the rule."""
    lhs, rhs = rule
    f_term = app(f[0], [fresh() for _ in range(f[1])])
    if not is_var(rhs) and symbol(rhs) == f:
        yield (wrap(h, lhs), wrap(h, rhs))
    if is_var(rhs):
        yield (wrap(h, substitute(lhs, {rhs[1]: f_term})), wrap(h, f_term))
    for x in variables_under(h, rule):
        sigma = {x: f_term}
        yield (substitute(lhs, sigma), substitute(rhs, sigma))


def freezing_closure(rules, entries, path):
    closure = RuleSet(rules)
    todo = list(closure)
    fresh = fresh_variables()
    while todo:
        rule = todo.pop()
        for h, f in entries:
            for new in closure_additions(rule, h, f, fresh):
                if closure.add(new):
                    if len(closure) > MAX_CLOSURE:
                        raise Refused(path, f"the closure grows past {MAX_CLOSURE} rules")
                    todo.append(new)
    return closure


def freeze(t, entries):
    """Read outer(inner(t1,...,tn)) of an entry as name(t1,...,tn), from
    the root down."""
    if is_var(t):
        return t
    if len(t[2]) == 1 and not is_var(t[2][0]):
        inner = t[2][0]
        name = entries.get((symbol(t), symbol(inner)))
        if name is not None:
            return app(name, [freeze(arg, entries) for arg in inner[2]])
    return app(t[1], [freeze(arg, entries) for arg in t[2]])


# ---------------------------------------------------------------------------
# The proof of a YES.

class PairProblem:
    """What the steps on pairs below a dependency pairs step share."""

    def __init__(self, rules, tuple_symbols, variables):
        self.rules = rules
        self.defined = defined_symbols(rules)
        self.tuple_symbols = tuple_symbols
        self.variables = variables


class ProofChecker:
    def __init__(self, system):
        self.system = system
        self.introduced = []    # (name, path): every fresh symbol name
        self.bound_names = []   # (name, path): every variable a freezing adds

    def check(self, proof):
        self.rules_step(proof, "proof", RuleSet(self.system.rules), self.system.var_names)
        self.check_fresh_names()

    # -- shared pieces

    def introduce(self, value, path, shared=False):
        """A fresh name of the proof. A `shared` one (the c of a reduction
        pair) may be introduced again by a step of the same kind, since each
        such step only needs it to be apart from its own problem."""
        name = as_name(value, path)
        if name in self.system.names:
            raise Refused(path, f"the name {name} is not fresh: the input uses it")
        self.introduced.append((name, path, shared))
        return name

    def check_fresh_names(self):
        first = {}
        for name, path, shared in self.introduced:
            if name in first and not (shared and first[name][1]):
                raise Refused(path, f"the name {name} is not fresh: "
                                    f"{first[name][0]} introduces it too")
            first.setdefault(name, (path, shared))
        first = {name: path for name, (path, _) in first.items()}
        for name, path in self.bound_names:
            if name in first:
                raise Refused(first[name], f"the name {name} is not fresh: "
                                           f"{path} makes it a variable")

    def dispatch(self, handlers, step, path, *problem):
        kind = member(step, "step", path)
        handler = handlers.get(kind) if isinstance(kind, str) else None
        if handler is None:
            error = Refused(path, f"unknown step {kind!r} here")
            error.kind = "unknown"  # not the kind of the step above
            raise error
        try:
            handler(step, path, *problem)
        except Refused as e:
            if e.kind is None:
                e.kind = kind
            raise

    def subproof(self, step, path, left, checker, *problem):
        """The step's proof of what is left; a missing or null proof only
        when nothing is."""
        proof = step.get("proof")
        if proof is None:
            if len(left):
                example = show_rule(next(iter(left)))
                raise Refused(path, f"no proof for the {len(left)} rules or pairs left, as {example}")
            return
        checker(proof, f"{path}.proof", left, *problem)

    # -- steps on rules

    def rules_step(self, step, path, rules, variables):
        self.dispatch({"rule removal": self.rule_removal,
                       "freezing": self.freezing,
                       "dependency pairs": self.dependency_pairs},
                      step, path, rules, variables)

    def rule_removal(self, step, path, rules, variables):
        order = member(step, "order", path)
        if isinstance(order, dict) and order.get("kind") == "path order":
            raise Refused(f"{path}.order", "rule removal needs a strictly monotone polynomial "
                                           "order, not a path order")
        order = PolynomialOrder(order, variables, f"{path}.order")
        order.require_strictly_monotone(symbols_of_rules(rules), f"{path}.order")
        require_decreasing(order, rules, False, path, "rule")
        removed = parse_rules(member(step, "removed", path), variables, f"{path}.removed")
        for rule in removed:
            if rule not in rules:
                raise Refused(path, f"the removed rule {show_rule(rule)} is not one of the rules")
        require_decreasing(order, removed, True, path, "removed rule")
        self.subproof(step, path, rules.without(removed), self.rules_step, variables)

    def freezing(self, step, path, rules, variables):
        signature = symbols_of_rules(rules)
        entries = self.frozen_entries(step, path, variables, signature)
        inner_variables = variables | self.freezing_variables(step, path)
        # The listed closure is for a person: the checker builds its own,
        # and then holds the list against what that adds to the rules.
        closure = RuleSet(parse_rules(member(step, "closure", path), inner_variables,
                                      f"{path}.closure"))
        require_signature(closure, signature, f"{path}.closure", "rule")
        listed = RuleSet(parse_rules(member(step, "rules", path), inner_variables, f"{path}.rules"))
        frozen_symbols = {(name, inner[1]) for (_, inner), name in entries.items()}
        require_signature(listed, signature | frozen_symbols, f"{path}.rules", "rule")
        defined = defined_symbols(rules)
        outers = {h for h, _ in entries}
        for _, f in entries:
            if f in defined:
                raise Refused(path, f"the inner symbol {show_symbol(f)} is the root "
                                    "of a left-hand side")
        for lhs, rhs in rules:
            if not is_var(lhs) and symbol(lhs) in outers and is_var(lhs[2][0]):
                raise Refused(path, f"the left-hand side of {show_rule((lhs, rhs))} "
                                    "is an outer symbol applied to a variable")
        built = freezing_closure(rules, list(entries), path)
        for rule in built:
            frozen = (freeze(rule[0], entries), freeze(rule[1], entries))
            if frozen not in listed:
                raise Refused(path, f"the closure rule {show_rule(rule)}, frozen "
                                    f"{show_rule(frozen)}, is not among the rules")
        added = built.without(rules)
        for rule in closure:
            if rule not in added:
                raise Refused(f"{path}.closure", f"lists {show_rule(rule)}, which is not a rule "
                                                 "that the closure adds to the rules")
        for rule in added:
            if rule not in closure:
                raise Refused(f"{path}.closure", f"does not list {show_rule(rule)}, "
                                                 "which the closure adds to the rules")
        self.subproof(step, path, listed, self.rules_step, inner_variables)

    def frozen_entries(self, step, path, variables, signature):
        """{(outer, inner): new name}."""
        entries = {}
        for k, entry in enumerate(as_list(member(step, "frozen", path), f"{path}.frozen")):
            where = f"{path}.frozen[{k}]"
            outer = parse_symbol(member(entry, "outer", where), variables, f"{where}.outer")
            inner = parse_symbol(member(entry, "inner", where), variables, f"{where}.inner")
            for sym in (outer, inner):
                if sym not in signature:
                    raise Refused(where, f"{show_symbol(sym)} is not a symbol of the rules")
            if outer[1] != 1:
                raise Refused(where, f"the outer symbol {show_symbol(outer)} "
                                     "does not have one argument")
            if (outer, inner) in entries:
                raise Refused(where, "a second entry for the same outer and inner symbols")
            entries[(outer, inner)] = self.introduce(member(entry, "name", where), f"{where}.name")
        return entries

    def freezing_variables(self, step, path):
        where = f"{path}.variables"
        names = set()
        for k, value in enumerate(as_list(member(step, "variables", path), where)):
            name = as_name(value, f"{where}[{k}]")
            if name in self.system.symbol_names:
                raise Refused(where, f"{name} is the name of a symbol of the input")
            self.bound_names.append((name, where))
            names.add(name)
        return frozenset(names)

    def dependency_pairs(self, step, path, rules, variables):
        for lhs, rhs in rules:
            if is_var(lhs):
                raise Refused(path, f"the left-hand side of {show_rule((lhs, rhs))} is a variable")
            if set(variables_of(rhs)) - set(variables_of(lhs)):
                raise Refused(path, f"the right-hand side of {show_rule((lhs, rhs))} has "
                                    "a variable that its left-hand side lacks")
        defined = defined_symbols(rules)
        tuple_of = self.tuple_symbols(step, path, defined, variables)
        listed = RuleSet(parse_rules(member(step, "pairs", path), variables, f"{path}.pairs"))
        require_signature(listed, symbols_of_rules(rules) | set(tuple_of.values()),
                          f"{path}.pairs", "pair")
        for pair in dependency_pairs(rules, defined, tuple_of):
            if pair not in listed:
                raise Refused(path, f"the dependency pair {show_rule(pair)} is not listed")
        problem = PairProblem(rules, frozenset(tuple_of.values()), variables)
        self.subproof(step, path, listed, self.pairs_step, problem)

    def tuple_symbols(self, step, path, defined, variables):
        """{defined symbol: its tuple symbol}."""
        where = f"{path}.tuple symbols"
        tuple_of = {}
        for k, entry in enumerate(as_list(member(step, "tuple symbols", path), where)):
            at = f"{where}[{k}]"
            sym = parse_symbol(member(entry, "symbol", at), variables, f"{at}.symbol")
            if sym not in defined:
                raise Refused(at, f"{show_symbol(sym)} is not a defined symbol")
            if sym in tuple_of:
                raise Refused(at, f"a second tuple symbol for {show_symbol(sym)}")
            tuple_of[sym] = (self.introduce(member(entry, "name", at), f"{at}.name"), sym[1])
        missing = sorted(defined - tuple_of.keys())
        if missing:
            raise Refused(where, f"the defined symbol {show_symbol(missing[0])} has no tuple symbol")
        return tuple_of

    # -- steps on pairs

    def pairs_step(self, step, path, pairs, problem):
        self.dispatch({"no pairs": self.no_pairs,
                       "dependency graph": self.dependency_graph,
                       "subterm criterion": self.subterm_criterion,
                       "reduction pair": self.reduction_pair},
                      step, path, pairs, problem)

    def no_pairs(self, step, path, pairs, problem):
        if len(pairs):
            raise Refused(path, f"there are {len(pairs)} pairs, as {show_rule(next(iter(pairs)))}")

    def parse_subset(self, value, pairs, problem, path):
        chosen = parse_rules(value, problem.variables, path)
        for pair in chosen:
            if pair not in pairs:
                raise Refused(path, f"{show_rule(pair)} is not one of the pairs")
        return chosen

    def dependency_graph(self, step, path, pairs, problem):
        components = []
        listed = as_list(member(step, "components", path), f"{path}.components")
        for k, component in enumerate(listed):
            where = f"{path}.components[{k}]"
            chosen = self.parse_subset(member(component, "pairs", where), pairs, problem, f"{where}.pairs")
            components.append((where, component, RuleSet(chosen)))
        nodes = list(pairs)
        edges = graph_edges(nodes, problem.defined)
        for scc in strongly_connected_components(edges):
            if len(scc) == 1 and scc[0] not in edges[scc[0]]:
                continue  # no cycle through it
            if not any(all(nodes[i] in chosen for i in scc) for _, _, chosen in components):
                shown = ", ".join(show_rule(nodes[i]) for i in scc[:3])
                more = " ..." if len(scc) > 3 else ""
                raise Refused(path, f"the graph has a cycle through {shown}{more} "
                                    "and no listed component holds all of its pairs")
        for where, component, chosen in components:
            self.subproof(component, where, chosen, self.pairs_step, problem)

    def subterm_criterion(self, step, path, pairs, problem):
        projection = {}
        where = f"{path}.projection"
        for k, entry in enumerate(as_list(member(step, "projection", path), where)):
            at = f"{where}[{k}]"
            sym = parse_symbol(member(entry, "symbol", at), problem.variables, f"{at}.symbol")
            argument = as_int(member(entry, "argument", at), f"{at}.argument")
            if not 1 <= argument <= sym[1]:
                raise Refused(at, f"{show_symbol(sym)} has no argument {argument}")
            if sym in projection:
                raise Refused(at, f"a second projection for {show_symbol(sym)}")
            projection[sym] = argument

        def project(t, pair):
            if is_var(t) or symbol(t) not in problem.tuple_symbols:
                raise Refused(path, f"a side of the pair {show_rule(pair)} "
                                    "does not have a tuple symbol as its root")
            if symbol(t) not in projection:
                raise Refused(path, f"{show_symbol(symbol(t))} has no projection")
            return t[2][projection[symbol(t)] - 1]

        for pair in pairs:
            if not is_subterm(project(pair[1], pair), project(pair[0], pair)):
                raise Refused(path, f"for {show_rule(pair)} the projection of the right-hand "
                                    "side is not a subterm of that of the left-hand side")
        removed = self.parse_subset(member(step, "removed", path), pairs, problem, f"{path}.removed")
        for pair in removed:
            big, small = project(pair[0], pair), project(pair[1], pair)
            if small == big or not is_subterm(small, big):
                raise Refused(path, f"for the removed pair {show_rule(pair)} the projection "
                                    "of the right-hand side is not a proper subterm")
        self.subproof(step, path, pairs.without(removed), self.pairs_step, problem)

    def reduction_pair(self, step, path, pairs, problem):
        c = self.introduce(member(step, "c", path), f"{path}.c", shared=True)
        listed = RuleSet(parse_rules(member(step, "usable rules", path), problem.variables,
                                     f"{path}.usable rules"))
        for rule in listed:
            if rule not in problem.rules:
                raise Refused(path, f"the usable rule {show_rule(rule)} is not one of the rules")
        removed = self.parse_subset(member(step, "removed", path), pairs, problem, f"{path}.removed")
        # The order must orient c(x,y) -> x and c(x,y) -> y too.
        fresh = fresh_variables()
        x, y = fresh(), fresh()
        c_rules = [(app(c, [x, y]), x), (app(c, [x, y]), y)]
        compared = symbols_of_rules(listed) | symbols_of_rules(pairs) | {(c, 2)}
        order = parse_order(member(step, "order", path), problem.variables, f"{path}.order",
                            compared)
        # Which rules are usable depends on the arguments the order ignores.
        # The list may hold more rules than these; each is oriented below.
        for rule in usable_rules(pairs, problem.rules, order):
            if rule not in listed:
                raise Refused(path, f"the usable rule {show_rule(rule)} is not listed")
        require_decreasing(order, listed, False, path, "usable rule")
        require_decreasing(order, pairs, False, path, "pair")
        require_decreasing(order, removed, True, path, "removed pair")
        require_decreasing(order, c_rules, False, path, "projection rule of c")
        self.subproof(step, path, pairs.without(removed), self.pairs_step, problem)


# ---------------------------------------------------------------------------
# The proof of a NO.

def match(pattern, t):
    """The substitution that makes pattern t, or None."""
    sigma = {}
    todo = [(pattern, t)]
    while todo:
        p, u = todo.pop()
        if is_var(p):
            if sigma.setdefault(p[1], u) != u:
                return None
        elif is_var(u) or symbol(p) != symbol(u):
            return None
        else:
            todo.extend(zip(p[2], u[2]))
    return sigma


class LoopChecker:
    def __init__(self, system, loop, path):
        self.system = system
        self.path = path
        where = f"{path}.variables"
        listed = as_list(member(loop, "variables", path), where)
        names = [as_name(value, f"{where}[{k}]") for k, value in enumerate(listed)]
        for name in names:
            if name in system.symbol_names:
                raise Refused(where, f"{name} is the name of a symbol of the system")
        self.variables = frozenset(names)

    def term(self, text, path):
        """A term of the loop: its variables are exactly the listed ones,
        every other name a symbol of the system."""
        t = parse_term(text, self.variables, path)
        for u in subterms(t):
            if not is_var(u) and symbol(u) not in self.system.symbols:
                if u[1] in self.system.var_names:
                    raise Refused(path, f"{u[1]} is a variable of the input "
                                        "that variables does not list")
                raise Refused(path, f"{show_symbol(symbol(u))} is not a symbol of the system")
        return t

    def substitution(self, value, path):
        if not isinstance(value, dict):
            raise Refused(path, "is not a JSON object")
        return {key: self.term(text, f"{path}.{key}") for key, text in value.items()}

    def check(self, loop):
        path = self.path
        start = self.term(member(loop, "term", path), f"{path}.term")
        steps = as_list(member(loop, "steps", path), f"{path}.steps")
        if not steps:
            raise Refused(path, "the loop has no step")
        t = start
        for k, step in enumerate(steps):
            t = self.rewrite(t, step, f"{path}.steps[{k}]")
        position = parse_position(member(loop, "position", path), f"{path}.position")
        sigma = self.substitution(member(loop, "substitution", path), f"{path}.substitution")
        for key in sigma:
            if key not in self.variables:
                raise Refused(f"{path}.substitution", f"{key} is not a listed variable")
        found = subterm_at(t, position, f"{path}.position")
        wanted = substitute(start, sigma)
        if found != wanted:
            raise Refused(path, f"the last term holds {show(found)} at position {position}, "
                                f"not the instance {show(wanted)} of the first")

    def rewrite(self, t, step, path):
        number = as_int(member(step, "rule", path), f"{path}.rule")
        if not 1 <= number <= len(self.system.rules):
            raise Refused(path, f"there is no rule {number}")
        lhs, rhs = self.system.rules[number - 1]
        position = parse_position(member(step, "position", path), f"{path}.position")
        redex = subterm_at(t, position, path)
        sigma = match(lhs, redex)
        if sigma is None:
            raise Refused(path, f"{show(redex)} at position {position} is not an instance "
                                f"of the left-hand side of rule {number}")
        needed = [x for x in variables_of(rhs) if x not in sigma]
        extra = self.substitution(step.get("extra", {}), f"{path}.extra")
        if set(extra) != set(needed):
            raise Refused(path, f"extra gives terms for {sorted(extra)} where rule {number} "
                                f"needs them for {sorted(needed)}")
        sigma.update(extra)
        result = replace_at(t, position, substitute(rhs, sigma))
        if term_size_exceeds(result, MAX_TERM_SIZE):
            raise Refused(path, f"the term grows past {MAX_TERM_SIZE} symbols")
        return result


# ---------------------------------------------------------------------------
# Orthogonality: every rule left-linear and no two overlapping.  The checker
# finds the first reason the rules are not orthogonal itself and holds the
# answer's claim against it.

def first_not_left_linear(rules):
    """The number (from 0) of the first rule whose left-hand side holds a
    variable twice, or None."""
    for i, (lhs, _) in enumerate(rules):
        keys = [u[1] for u in subterms(lhs) if is_var(u)]
        if len(keys) != len(set(keys)):
            return i
    return None


class LeftHandSides:
    """The rules by the root of the left-hand side and, for each argument,
    by the root of the left-hand side's argument there (None for a
    variable): the candidates for a term come through the argument that
    leaves the fewest, in the rules' order."""

    def __init__(self, rules):
        self.any_term = []      # variables as left-hand sides
        self.by_root = {}       # root: rules
        self.by_argument = {}   # (root, argument, its root or None): rules
        for i, (lhs, _) in enumerate(rules):
            if is_var(lhs):
                self.any_term.append(i)
                continue
            self.by_root.setdefault(symbol(lhs), []).append(i)
            for k, arg in enumerate(lhs[2]):
                key = None if is_var(arg) else symbol(arg)
                self.by_argument.setdefault((symbol(lhs), k, key), []).append(i)

    def _candidates(self, t, as_pattern):
        if is_var(t):
            return self.any_term
        best = self.by_root.get(symbol(t), [])
        for k, arg in enumerate(t[2]):
            if is_var(arg) and not as_pattern:
                continue
            found = self.by_argument.get((symbol(t), k, None), [])
            if not is_var(arg):
                found = found + self.by_argument.get((symbol(t), k, symbol(arg)), [])
            if len(found) < len(best):
                best = found
        return sorted(self.any_term + best)

    def unifying(self, t):
        """The rules whose left-hand side may unify with t, not a variable."""
        return self._candidates(t, False)

    def matching(self, t):
        """The rules whose left-hand side may have t as an instance."""
        return self._candidates(t, True)


def most_general_unifier(s, t):
    """The most general unifier of s and t, applied through, or None."""
    unified = unify(s, t)
    if unified is None:
        return None
    bindings, walk = unified

    def through(u):
        u = walk(u)
        return u if is_var(u) else ("f", u[1], tuple(through(arg) for arg in u[2]))

    return {key: through(var(key)) for key in bindings}


def positions(t):
    """(position, subterm) for every position of t that is not a variable."""
    stack = [((), t)]
    while stack:
        position, u = stack.pop()
        if is_var(u):
            continue
        yield position, u
        for i, arg in enumerate(u[2], 1):
            stack.append((position + (i,), arg))


class Overlaps:
    """The rules, each renamed apart once, for the overlaps between them."""

    def __init__(self, rules):
        self.rules = rules
        self.index = LeftHandSides(rules)
        self.fresh = fresh_variables()
        self._copies = {}

    def copy(self, i):
        if i not in self._copies:
            lhs, rhs = self.rules[i]
            renaming = {key: self.fresh() for key in variables_of(lhs) + variables_of(rhs)}
            self._copies[i] = (substitute(lhs, renaming), substitute(rhs, renaming))
        return self._copies[i]

    def first(self):
        """(inner, outer, position) of the first overlap, rules from 0: the
        smallest inner rule, then outer rule, then the shortest position, then
        the leftmost; or None."""
        best = None
        for outer, (lhs, _) in enumerate(self.rules):
            for position, u in positions(lhs):
                for inner in self.index.unifying(u):
                    if best is not None and inner > best[0]:
                        break
                    if inner == outer and not position:
                        continue
                    if most_general_unifier(self.copy(inner)[0], u) is None:
                        continue
                    key = (inner, outer, len(position), position)
                    if best is None or key < best:
                        best = key
                    break
        return None if best is None else (best[0], best[1], list(best[3]))

    def critical(self, inner, outer, position):
        """The overlapped term and the critical pair: the term rewritten at
        the root by the outer rule, then at the position by the inner one."""
        inner_lhs, inner_rhs = self.copy(inner)
        outer_lhs, outer_rhs = self.rules[outer]
        sigma = most_general_unifier(inner_lhs, subterm_at(outer_lhs, position, "overlap"))
        term = substitute(outer_lhs, sigma)
        return term, substitute(outer_rhs, sigma), replace_at(term, position,
                                                              substitute(inner_rhs, sigma))


class Renaming:
    """A one-to-one renaming of the claim's variables to the checker's."""

    def __init__(self):
        self.forth, self.back = {}, {}

    def same(self, claimed, own):
        """Whether the renaming, extended, makes claimed own."""
        todo = [(claimed, own)]
        while todo:
            a, b = todo.pop()
            if is_var(a) != is_var(b):
                return False
            if is_var(a):
                if self.forth.setdefault(a[1], b[1]) != b[1] or self.back.setdefault(b[1], a[1]) != a[1]:
                    return False
            elif symbol(a) != symbol(b):
                return False
            else:
                todo.extend(zip(a[2], b[2]))
        return True


class _OutOfSteps(Exception):
    pass


class Rewriting:
    """Rewriting with the input's rules, for the normal forms an overlap's
    critical pair claims."""

    def __init__(self, rules, index):
        self.rules = rules
        self.index = index

    def root_rule(self, t):
        """(rule number, substitution) of the first rule that rewrites t at
        its root, or None."""
        for i in self.index.matching(t):
            sigma = match(self.rules[i][0], t)
            if sigma is not None:
                return i, sigma
        return None

    def reducible(self, t):
        return any(self.root_rule(u) is not None for u in subterms(t))

    def innermost(self, t):
        """The normal form by innermost rewriting, each term rewritten once,
        the first rule that applies taken; None past MAX_NORMALISING_STEPS."""
        memo, steps = {}, [0]

        def normal(u):
            if u in memo:
                return memo[u]
            w = u if is_var(u) else ("f", u[1], tuple(normal(arg) for arg in u[2]))
            found = self.root_rule(w)
            if found is None:
                result = w
            else:
                steps[0] += 1
                if steps[0] > MAX_NORMALISING_STEPS:
                    raise _OutOfSteps
                i, sigma = found
                result = normal(substitute(self.rules[i][1], sigma))
            memo[u] = memo[w] = result
            return result

        try:
            return normal(t)
        except _OutOfSteps:
            return None

    def reaches(self, start, goal):
        """Whether some rewrite steps bring start to goal, breadth first over
        at most MAX_REACHED terms."""
        seen, queue = {start}, collections.deque([start])
        while queue:
            t = queue.popleft()
            if t == goal:
                return True
            for position, u in positions(t):
                for i in self.index.matching(u):
                    sigma = match(self.rules[i][0], u)
                    if sigma is None:
                        continue
                    reduct = replace_at(t, list(position), substitute(self.rules[i][1], sigma))
                    if reduct not in seen and not term_size_exceeds(reduct, MAX_TERM_SIZE):
                        if len(seen) >= MAX_REACHED:
                            return False
                        seen.add(reduct)
                        queue.append(reduct)
        return False


class NotSymbolName:
    """The variables of an overlap's terms: every name that is the name of
    no symbol of the input."""

    def __init__(self, system):
        self.system = system

    def __contains__(self, name):
        return name not in self.system.symbol_names


def check_orthogonality(system, answer, terminates):
    """What the answer says of orthogonality, recomputed: None when it says
    nothing, else a word for the line the checker prints."""
    claim = member(answer, "orthogonal", "answer")
    for key in ("non-left-linear rule", "overlap"):
        if key in answer and claim is not False:
            raise Refused("orthogonal", f'is not false, and the answer has "{key}"')
    if claim is None:
        return None
    rules = system.rules
    not_linear = first_not_left_linear(rules)
    overlaps = Overlaps(rules)
    if claim is True:
        if not_linear is not None:
            raise Refused("orthogonal", f"rule {not_linear + 1} is not left-linear")
        first = overlaps.first()
        if first is not None:
            inner, outer, position = first
            raise Refused("orthogonal", f"rules {inner + 1} and {outer + 1} overlap at {position}")
        return "orthogonal"
    if claim is not False:
        raise Refused("orthogonal", "is not true, false or null")
    if ("non-left-linear rule" in answer) == ("overlap" in answer):
        raise Refused("answer", 'has not exactly one of the members "non-left-linear rule" '
                                'and "overlap"')
    if "non-left-linear rule" in answer:
        number = as_int(answer["non-left-linear rule"], "non-left-linear rule")
        if not_linear is None or number != not_linear + 1:
            first = "none is" if not_linear is None else f"rule {not_linear + 1} is"
            raise Refused("non-left-linear rule", f"{number} is not the first rule that is "
                                                  f"not left-linear: {first}")
        return "not left-linear"
    if not_linear is not None:
        raise Refused("overlap", f"rule {not_linear + 1} is not left-linear, "
                                 "which is said before any overlap")
    check_overlap(system, overlaps, answer["overlap"], terminates)
    return "an overlap"


def check_overlap(system, overlaps, claim, terminates):
    path = "overlap"
    numbers = [as_int(n, f"{path}.rules") for n in as_list(member(claim, "rules", path),
                                                              f"{path}.rules")]
    position = parse_position(member(claim, "position", path), f"{path}.position")
    first = overlaps.first()
    if first is None:
        raise Refused(path, "no two rules overlap")
    inner, outer, first_position = first
    if numbers != [inner + 1, outer + 1] or position != first_position:
        raise Refused(path, f"rules {numbers} at {position} is not the first overlap: rules "
                            f"[{inner + 1}, {outer + 1}] at {first_position} is")
    variables = NotSymbolName(system)

    def term(value, where):
        t = parse_term(value, variables, where)
        for u in subterms(t):
            if not is_var(u) and symbol(u) not in system.symbols:
                raise Refused(where, f"{show_symbol(symbol(u))} is not a symbol of the input")
        return t

    pair = as_list(member(claim, "pair", path), f"{path}.pair")
    if len(pair) != 2:
        raise Refused(f"{path}.pair", "does not hold two terms")
    claimed = [term(member(claim, "term", path), f"{path}.term"),
               term(pair[0], f"{path}.pair[0]"), term(pair[1], f"{path}.pair[1]")]
    own = overlaps.critical(inner, outer, position)
    renaming = Renaming()
    for what, a, b in zip(["the overlapped term", "the first of the pair", "the second of the pair"],
                          claimed, own):
        if not renaming.same(a, b):
            raise Refused(path, f"{what} is {show(a)}, where the most general unifier gives "
                                f"{show(b)}")
    if "normal forms" not in claim:
        return
    where = f"{path}.normal forms"
    if not terminates:
        raise Refused(where, "are given, and the answer is not YES")
    forms = as_list(claim["normal forms"], where)
    if len(forms) != 2:
        raise Refused(where, "does not hold two terms")
    rewriting = Rewriting(system.rules, overlaps.index)
    for k, (value, side) in enumerate(zip(forms, own[1:])):
        at = f"{where}[{k}]"
        normal = term(value, at)
        for u in subterms(normal):
            if is_var(u) and u[1] not in renaming.forth:
                raise Refused(at, f"the variable {u[1]} is none of the critical pair's")
        mine = substitute(normal, {key: var(own_key) for key, own_key in renaming.forth.items()})
        if rewriting.reducible(mine):
            raise Refused(at, f"{show(normal)} is not a normal form")
        if rewriting.innermost(side) != mine and not rewriting.reaches(side, mine):
            raise Refused(at, f"{show(normal)} is not reached from {show(side)} "
                              f"within {MAX_REACHED} terms")


# ---------------------------------------------------------------------------

def check_answer(system, answer):
    """The line to print when the answer holds; raises Refused when not."""
    line = check_verdict(system, answer)
    said = check_orthogonality(system, answer, answer["verdict"] == "YES")
    return line if said is None else f"{line}; orthogonality holds: {said}"


def check_verdict(system, answer):
    if not isinstance(answer, dict):
        raise Refused("answer", "is not a JSON object")
    verdict = member(answer, "verdict", "answer")
    proof = member(answer, "proof", "answer")
    if verdict == "MAYBE":
        if proof is not None:
            raise Refused("proof", "is not null for a MAYBE")
        as_str(member(answer, "reason", "answer"), "reason")
        return "nothing claimed: MAYBE"
    if verdict == "YES":
        ProofChecker(system).check(proof)
        return "proof holds: YES"
    if verdict == "NO":
        if member(proof, "step", "proof") != "loop":
            raise Refused("proof", 'the step of a NO is not "loop"')
        loop = member(proof, "loop", "proof")
        LoopChecker(system, loop, "proof.loop").check(loop)
        return "proof holds: NO"
    raise Refused("answer", f"unknown verdict {repr(verdict)}")


def run(argv):
    """(exit status, line to print, whether it goes to standard error)."""
    if len(argv) != 3:
        return BAD_INPUT, "usage: check_proof.py SYSTEM PROOF.json", True
    try:
        system = read_system(argv[1])
        answer = load_answer(argv[2])
        return HOLDS, check_answer(system, answer), False
    except BadInput as e:
        return BAD_INPUT, f"check_proof.py: {e}", True
    except Refused as e:
        kind = f" ({e.kind})" if e.kind else ""
        return REFUSED, f"proof refused: at {e.path}{kind}: {e.reason}", False
    except RecursionError:
        return REFUSED, "proof refused: a term is too deep to check", False
    except Exception as e:  # a fault of the checker must never let a proof pass
        return REFUSED, f"proof refused: the checker failed: {repr(e)}", False


def main():
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)  # integers of any size
    # Terms may nest deeply: recurse on a large stack of a thread of our own.
    sys.setrecursionlimit(1_000_000)
    threading.stack_size(512 * 1024 * 1024)
    outcome = []
    worker = threading.Thread(target=lambda: outcome.append(run(sys.argv)))
    worker.start()
    worker.join()
    if not outcome:
        print("proof refused: the checker failed", flush=True)
        return REFUSED
    status, line, to_stderr = outcome[0]
    # One line whatever bytes the names hold, and however large the terms.
    line = printable(line)
    if len(line) > MAX_LINE:
        line = line[:MAX_LINE] + " ..."
    print(line, file=sys.stderr if to_stderr else sys.stdout)
    return status


if __name__ == "__main__":
    sys.exit(main())
