#!/usr/bin/env python3
"""Re-checks the certificate of a welldefined answer, from its manual page
alone and sharing no code with the program: it reads the specification
itself, makes the evaluation graph again from the nodes it began with and
its rewrites, and then checks the evidence of an element never computed,
the tables that bound production from above, or the lower bounds with
their groups, ranks and starts, by an induction check of its own in exact
fractions.

Usage: check_certificate.py SPEC ANSWER.json
Prints "certificate: ok" and exits 0, or says what is wrong and exits 1.
An UNDECIDED answer has no certificate, and is ok."""

import json
import sys
from fractions import Fraction

STREAM_VARS = ("xs", "ys", "zs")
DATA_VARS = ("x", "y", "z")
DATA = ("0", "1")
DELIMITERS = " (),="
COUNTED = 64  # elements counted along a node's chain at most


class Refused(Exception):
    pass


def need(condition, what):
    if not condition:
        raise Refused(what)


# --- the specification -------------------------------------------------------

def parse_term(text, pos):
    """(term, next position): a term is (name, [arguments])."""
    end = pos
    while end < len(text) and text[end] not in DELIMITERS:
        end += 1
    name = text[pos:end]
    args = []
    if end < len(text) and text[end] == "(":
        end += 1
        while True:
            arg, end = parse_term(text, end)
            args.append(arg)
            need(end < len(text), "a term ends inside its arguments")
            if text[end] == ",":
                end += 1
                continue
            need(text[end] == ")", "a term's arguments do not close")
            end += 1
            break
    return (name, args), end


def read_spec(path):
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\n")
    equations = []
    for line in lines:
        if line.startswith("*"):
            break
        lhs, _ = parse_term(line, 0)
        rhs_at = line.index("=") + 1
        while rhs_at < len(line) and line[rhs_at] == " ":
            rhs_at += 1
        rhs, _ = parse_term(line, rhs_at)
        equations.append((lhs, rhs))
    functions = {}
    for lhs, rhs in equations:
        name, args = lhs
        f = functions.setdefault(name, {"arity": len(args), "rules": []})
        f["data"] = [a[0] in DATA_VARS + DATA for a in args]
        f["rules"].append((args, rhs))
    return functions


def is_data(term):
    return term[0] in DATA_VARS + DATA


def rule_for(functions, name, data_values):
    """The index of the rule of `name` for these data values (by position,
    None at stream positions), or None."""
    for r, (args, _) in enumerate(functions[name]["rules"]):
        if all(not (a[0] in DATA and a[0] != data_values[p]) for p, a in enumerate(args)):
            return r
    return None


# --- the graph ---------------------------------------------------------------

class Graph:
    def __init__(self, functions, graph):
        self.functions = functions
        self.nodes = {}
        self.constants = {}
        for name, node in graph["constants"]:
            need(name in functions and functions[name]["arity"] == 0, f"{name} is no stream constant")
            self.fresh(node, ("call", name, []))
            self.constants[name] = node
        for first, heads in graph["repeating"]:
            for i, h in enumerate(heads):
                need(h in DATA, "a repeating head is no data")
                self.fresh(first + i, ("cons", h, first + (i + 1) % len(heads)))
        self.calls = graph["calls"]
        for node, name, links in self.calls:
            need(name in functions and len(links) == functions[name]["arity"], f"a call of {name} does not fit")
            self.fresh(node, ("call", name, list(links)))
        self.rewrites = []  # per event: (node, the call it rewrote, resolved)
        for event in graph["events"]:
            self.replay(*event)

    def fresh(self, node, content):
        need(isinstance(node, int) and node not in self.nodes, f"node {node} is made twice")
        self.nodes[node] = content

    def resolve(self, node):
        """The node past the indirections; on a cycle of them, where the
        cycle closes, a stream that is its own value."""
        seen = set()
        while self.nodes[node][0] == "ind" and node not in seen:
            seen.add(node)
            node = self.nodes[node][1]
        return node

    def resolved_call(self, node):
        kind, name, links = self.nodes[node]
        f = self.functions[name]
        return name, [links[p] if f["data"][p] else self.resolve(links[p]) for p in range(f["arity"])]

    def selected(self, name, links):
        f = self.functions[name]
        return rule_for(self.functions, name, [links[p] if f["data"][p] else None for p in range(f["arity"])])

    def replay(self, node, name, rule, made):
        need(node in self.nodes and self.nodes[node][0] == "call", f"event on node {node}, which holds no call")
        got_name, links = self.resolved_call(node)
        need(got_name == name, f"event of {name} on a call of {got_name}")
        need(self.selected(name, links) == rule, f"event on {name} with a rule its data does not select")
        args, rhs = self.functions[name]["rules"][rule]
        streams, data = {}, {}
        for p, a in enumerate(args):
            if a[0] in DATA_VARS:
                data[a[0]] = links[p]
            elif a[0] in STREAM_VARS:
                streams[a[0]] = links[p]
            elif a[0] == ":":
                cons = self.nodes[links[p]]
                need(cons[0] == "cons", f"{name}'s pattern on node {links[p]}, which has no head yet")
                data[a[1][0][0]] = cons[1]
                streams[a[1][1][0]] = cons[2]
        self.rewrites.append((node, (name, links)))
        fresh = list(made)

        def value(term):
            return term[0] if term[0] in DATA else data[term[0]]

        def build(term):
            """The node of a subterm, made in the order subterms end."""
            head, sub = term
            if head in STREAM_VARS:
                return streams[head]
            if head == ":":
                tail = build(sub[1])
                return make(("cons", value(sub[0]), tail))
            if self.functions[head]["arity"] == 0:
                need(head in self.constants, f"the constant {head} has no node")
                return self.constants[head]
            return make(("call", head, call_links(head, sub)))

        def call_links(head, sub):
            f = self.functions[head]
            return [value(a) if f["data"][p] else build(a) for p, a in enumerate(sub)]

        def make(content):
            need(fresh, f"the rewrite of node {node} makes more nodes than it names")
            n = fresh.pop(0)
            self.fresh(n, content)
            return n

        head, sub = rhs
        if head == ":":
            tail = build(sub[1])
            content = ("cons", value(sub[0]), tail)
        elif head not in STREAM_VARS and self.functions[head]["arity"] > 0:
            content = ("call", head, call_links(head, sub))
        else:
            content = ("ind", build(rhs))
        need(not fresh, f"the rewrite of node {node} names nodes it does not make")
        self.nodes[node] = content

    def elements(self, node):
        count = 0
        while count < COUNTED:
            content = self.nodes[self.resolve(node)]
            if content[0] != "cons":
                break
            count += 1
            node = content[2]
        return count

    def needs(self, a, b):
        """Whether node a needs node b: an indirection to it, or a call whose
        rule looks at it with a pattern while it has no head."""
        content = self.nodes[a]
        if content[0] == "ind":
            return content[1] == b
        if content[0] != "call" or self.nodes[b][0] == "cons":
            return False
        name, links = self.resolved_call(a)
        r = self.selected(name, links)
        if r is None:
            return False
        args, _ = self.functions[name]["rules"][r]
        return any(arg[0] == ":" and b in self.chain(content[2][p]) for p, arg in enumerate(args))

    def chain(self, node):
        """The node and the nodes its indirections lead to, in turn."""
        nodes = [node]
        while self.nodes[node][0] == "ind" and self.nodes[node][1] not in nodes:
            node = self.nodes[node][1]
            nodes.append(node)
        return nodes


# --- evidence of an element never computed -------------------------------------

def check_failure(functions, graph, evidence):
    of, k, chain = evidence["of"], evidence["element"], evidence["needs"]
    if functions.get(of, {}).get("arity") == 0:
        node = graph.constants[of]
    else:
        declared = [n for n, name, _ in graph.calls if name == of]
        need(len(declared) == 1, f"no one call of {of} to look at")
        node = declared[0]
    for _ in range(k):
        content = graph.nodes[graph.resolve(node)]
        need(content[0] == "cons", f"element {k} of {of} is not preceded by {k} computed elements")
        node = content[2]
    need(chain and chain[0] == node, "the list of needs does not start at the element")
    for a, b in zip(chain, chain[1:]):
        need(graph.needs(a, b), f"node {a} does not need node {b}")
    last = chain[-1]
    kind = evidence["kind"]
    if kind == "needs itself":
        need(last in chain[:-1], "the list of needs does not come back to a node of its own")
    elif kind == "no rule":
        content = graph.nodes[last]
        need(content[0] == "call", "no call where no rule applies")
        name, links = graph.resolved_call(last)
        need(graph.selected(name, links) is None, f"a rule of {name} applies")
    elif kind == "comes back":
        first = evidence["first event"]
        need(0 <= first < len(graph.rewrites), "no such event")
        node_then, call_then = graph.rewrites[first]
        need(node_then in chain and graph.nodes[last][0] == "call", "the event is on no node of the needs")
        need(graph.resolved_call(last) == call_then, "the call now is not the call then")
    else:
        raise Refused(f"unknown evidence {kind}")


# --- tables ------------------------------------------------------------------

def stream_positions(f):
    return [p for p in range(f["arity"]) if not f["data"][p]]


def check_tables(functions, order, evidence, tables):
    top = tables["top"]
    more = top + 1
    values = {}
    for name in order:
        raw = tables["values"][name]
        values[name] = [more if v == "more" else v for v in raw]
        need(len(values[name]) == (top + 2) ** len(stream_positions(functions[name])), f"the table of {name}")

    def at(name, inputs):
        index = 0
        for i in inputs:
            index = index * (top + 2) + i
        return values[name][index]

    def production(term, bound):
        head, sub = term
        if head in STREAM_VARS:
            return bound[head]
        if head == ":":
            t = production(sub[1], bound)
            return more if t >= top else t + 1
        f = functions[head]
        return at(head, [production(sub[p], bound) for p in stream_positions(f)])

    for name in order:
        f = functions[name]
        positions = stream_positions(f)
        for index in range(len(values[name])):
            inputs, rest = [], index
            for _ in positions:
                inputs.insert(0, rest % (top + 2))
                rest //= top + 2
            best = 0
            for args, rhs in f["rules"]:
                bound, waits = {}, False
                for i, p in enumerate(positions):
                    a = args[p]
                    if a[0] == ":":
                        if inputs[i] == 0:
                            waits = True
                        bound[a[1][1][0]] = more if inputs[i] == more else inputs[i] - 1
                    else:
                        bound[a[0]] = inputs[i]
                if not waits:
                    best = max(best, production(rhs, bound))
            need(best <= values[name][index], f"an equation of {name} exceeds its table")
            for i in range(len(inputs)):
                if inputs[i] < more:
                    grown = list(inputs)
                    grown[i] += 1
                    need(at(name, grown) >= values[name][index], f"the table of {name} shrinks")
    of = evidence["of"]
    most = at(of, [more] * len(stream_positions(functions[of])))
    need(most == evidence["elements"] and most < more, "the bound claimed is not the table's")


# --- lower bounds ------------------------------------------------------------

def unfolded_program(functions, graph):
    """The specification's functions, and a constant "node N" for each node
    the constants reach, holding one level of what the node holds; a
    constant computed becomes another name for its node."""
    program = {name: dict(f) for name, f in functions.items()}
    queue = [graph.resolve(n) for n in graph.constants.values()]
    reached = []
    while queue:
        n = queue.pop(0)
        if n in reached:
            continue
        reached.append(n)
        content = graph.nodes[n]
        if content[0] == "cons":
            queue.append(graph.resolve(content[2]))
        elif content[0] == "call":
            f = functions[content[1]]
            queue.extend(graph.resolve(content[2][p]) for p in stream_positions(f))
    for n in reached:
        content = graph.nodes[n]
        if content[0] == "cons":
            rhs = (":", [(content[1], []), (f"node {graph.resolve(content[2])}", [])])
        elif content[0] == "call":
            f = functions[content[1]]
            rhs = (content[1], [(content[2][p], []) if f["data"][p] else (f"node {graph.resolve(content[2][p])}", [])
                                for p in range(f["arity"])])
        else:
            rhs = (f"node {n}", [])
        program[f"node {n}"] = {"arity": 0, "data": [], "rules": [([], rhs)], "node": n}
    for name, node in graph.constants.items():
        r = graph.resolve(node)
        if graph.nodes[r] != ("call", name, []):
            program[name] = {"arity": 0, "data": [], "rules": [([], (f"node {r}", []))], "node": r}
    return program


def callees(term, depth, out):
    head, sub = term
    if head == ":":
        callees(sub[1], depth + 1, out)
    elif head not in STREAM_VARS + DATA_VARS + DATA:
        out.append((term, depth))
        for a in sub:
            callees(a, depth, out)


def taken_rules(program, call):
    head, sub = call
    f = program[head]
    taken = set()
    cases = [[]]
    for p in range(f["arity"]):
        if f["data"][p]:
            values = DATA if sub[p][0] in DATA_VARS else (sub[p][0],)
            cases = [c + [v] for c in cases for v in values]
        else:
            cases = [c + [None] for c in cases]
    for c in cases:
        r = rule_for(program, head, c)
        if r is not None:
            taken.add(r)
    return taken


def dominates(a, asked):
    """a >= min(asked) wherever the variables are >= 0: some single form,
    or mixture of two, lies wholly below a."""
    def below(b):
        return all(b[i] <= a[i] for i in range(len(a)))
    if any(below(b) for b in asked):
        return True
    for i in range(len(asked)):
        for j in range(i + 1, len(asked)):
            low, high = Fraction(0), Fraction(1)
            for c in range(len(a)):
                d, e = asked[i][c] - asked[j][c], a[c] - asked[j][c]
                if d > 0:
                    high = min(high, e / d)
                elif d < 0:
                    low = max(low, e / d)
                elif e < 0:
                    low, high = Fraction(1), Fraction(0)
            if low <= high:
                return True
    return False


def check_bounds(functions, graph, evidence):
    program = unfolded_program(functions, graph) if evidence["unfolded after"] is not None else functions
    bounds, ranks = evidence["bounds"], evidence["ranks"]
    group_of, starts = {}, []
    for g, group in enumerate(evidence["groups"]):
        for name in group["members"]:
            need(name in program and name not in group_of, f"{name} is in no group, or in two")
            group_of[name] = g
        starts.append(group["start"])
    need(set(group_of) == set(program), "a function of the proof is in no group")

    def computed(name):
        f = program[name]
        if "node" in f:
            return graph.elements(f["node"])
        return graph.elements(graph.constants[name]) if name in graph.constants else 0

    for g, group in enumerate(evidence["groups"]):
        alone = all(program[n]["arity"] == 0 for n in group["members"])
        if alone:
            need(all(group["start"] - 1 <= computed(n) for n in group["members"]),
                 "a group of constants starts after more elements than were computed")
        else:
            need(group["start"] == 1, "a group with functions starts after its first element")

    def bound_forms(name, args):
        """The forms of name's bound at these arguments (lists of forms)."""
        bound = bounds[name]
        forms = []
        if bound["constant"] is not None:
            forms.append([Fraction(0)] * 3 + [Fraction(bound["constant"])])
        for i, rate, offset in bound["terms"]:
            rate, offset = Fraction(rate), Fraction(offset)
            need(rate > 0, f"a rate of {name} is not positive")
            for form in args[i]:
                forms.append([c * rate for c in form[:3]] + [form[3] * rate + offset])
        return forms

    for name, f in program.items():
        need(name in bounds and bounds[name] is not None, f"{name} has no bound")
        own = group_of[name]
        start = Fraction(starts[own])
        positions = stream_positions(f)
        # Every case of its data has a rule.
        cases = [[]]
        for p in range(f["arity"]):
            cases = [c + [v] for c in cases for v in (DATA if f["data"][p] else (None,))]
        need(all(rule_for(program, name, c) is not None for c in cases), f"a case of {name} has no rule")
        for r, (args, rhs) in enumerate(f["rules"]):
            my_rank = ranks[name][r]
            need(my_rank >= 0, f"a rule of {name} is on a cycle of unguarded calls")
            for call, depth in callees_of(rhs):
                need(group_of[call[0]] <= own, f"{name} calls {call[0]} of a later group")
                if depth == 0 and group_of[call[0]] == own:
                    need(all(ranks[call[0]][t] < my_rank for t in taken_rules(program, call)),
                         f"an unguarded call of {name} does not go to a lower rank")
            variables = {}
            asked = [[Fraction(0), Fraction(0), Fraction(1), start]]
            bound = bounds[name]
            if bound["constant"] is not None:
                asked.append([Fraction(0)] * 3 + [Fraction(bound["constant"])])
            terms = {i: (Fraction(a), Fraction(b)) for i, a, b in bound["terms"]}
            for i, p in enumerate(positions):
                a = args[p]
                pattern = a[0] == ":"
                var = a[1][1][0] if pattern else a[0]
                unit = [Fraction(0)] * 4
                unit[p] = Fraction(1)
                variables[var] = unit
                if pattern:
                    need(i in terms and terms[i][1] <= 0, f"{name} yields nothing without a head, which its bound "
                                                          f"does not allow")
                if i in terms:
                    rate, offset = terms[i]
                    asked.append([c * rate for c in unit[:3]] + [(1 if pattern else 0) * rate + offset])

            def value(term, depth):
                head, sub = term
                if head in STREAM_VARS:
                    return [variables[head]]
                if head == ":":
                    return [form[:3] + [form[3] + 1] for form in value(sub[1], depth + 1)]
                callee = program[head]
                args_forms = [value(sub[p], depth) for p in stream_positions(callee)]
                forms = bound_forms(head, args_forms)
                if group_of[head] == own:
                    forms.append([Fraction(0), Fraction(0), Fraction(1), start if depth == 0 else start - 1])
                return forms

            given = value(rhs, 0)
            need(all(dominates(form, asked) for form in given),
                 f"rule {r + 1} of {name} does not keep its bound")
    for name, f in functions.items():
        b = bounds.get(name)
        need(b is not None and b["constant"] is None, f"{name}'s bound does not grant every element")
        if f["arity"] == 0:
            need(not b["terms"], f"{name}'s bound is not every element")


def callees_of(rhs):
    out = []
    callees(rhs, 0, out)
    return out


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().split("\n\n")[-2], file=sys.stderr)
        return 2
    functions = read_spec(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as f:
        answer = json.load(f)
    productivity = answer["productivity"]
    certificate = productivity["certificate"]
    try:
        if productivity["answer"] == "UNDECIDED":
            need(certificate is None, "an undecided answer with a certificate")
        else:
            need(certificate is not None, "a decided answer without a certificate")
            graph = Graph(functions, certificate["graph"])
            evidence = certificate["evidence"]
            kind = evidence["kind"]
            if productivity["answer"] == "ILL-DEFINED":
                if kind == "at most":
                    check_tables(functions, list(functions), evidence, certificate["tables"])
                else:
                    check_failure(functions, graph, evidence)
            else:
                need(kind == "lower bounds", "a well-defined answer without lower bounds")
                check_bounds(functions, graph, evidence)
    except Refused as refused:
        print(f"certificate refused: {refused}")
        return 1
    except (KeyError, IndexError, TypeError, ValueError) as error:
        print(f"certificate refused: malformed ({error!r})")
        return 1
    print("certificate: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
