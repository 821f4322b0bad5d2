#!/usr/bin/env python3
"""check_proof.py on small hand-made systems and proofs.

Each proof that holds was worked out by hand (the comments give the
reasoning); each sabotaged one breaks exactly one thing, and the test checks
that the reason the checker gives is about that thing.
"""

import copy
import os
import json
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_proof.py")


def run_checker(system, answer):
    """Exit status and output of the checker; system is text whose
    characters are bytes, answer a JSON value or its text."""
    with tempfile.TemporaryDirectory() as folder:
        system_path = os.path.join(folder, "system.trs")
        proof_path = os.path.join(folder, "proof.json")
        with open(system_path, "wb") as f:
            f.write(system.encode("latin-1"))
        with open(proof_path, "w", encoding="ascii") as f:
            f.write(answer if isinstance(answer, str) else json.dumps(answer))
        done = subprocess.run([sys.executable, CHECKER, system_path, proof_path],
                              capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


def symbol(name, arity):
    return {"name": name, "arity": arity}


def form(constant, *coefficients):
    return {"constant": constant, "coefficients": list(coefficients)}


def polynomial(*interpretation):
    """polynomial((name, arity, [form, ...]), ...)"""
    return {"kind": "polynomial",
            "interpretation": [{"symbol": symbol(name, arity), "forms": forms}
                               for name, arity, forms in interpretation]}


# What an answer says of orthogonality when it says nothing.
NOT_DECIDED = {"orthogonal": None}


def yes(proof, orthogonality=NOT_DECIDED):
    return {"verdict": "YES", "proof": proof, **orthogonality}


def no(loop, orthogonality=NOT_DECIDED):
    return {"verdict": "NO", "proof": {"step": "loop", "loop": loop}, **orthogonality}


def maybe(orthogonality=NOT_DECIDED):
    return {"verdict": "MAYBE", "proof": None, "reason": "time", **orthogonality}


def overlap(rules, position, term, pair, normal_forms=None):
    claim = {"rules": rules, "position": position, "term": term, "pair": pair}
    if normal_forms is not None:
        claim["normal forms"] = normal_forms
    return {"orthogonal": False, "overlap": claim}


def edited(answer, edit):
    """A copy of answer that edit has changed in place."""
    changed = copy.deepcopy(answer)
    edit(changed)
    return changed


# -- rule removal, twice.  f = x, s = x + 1, g\xe9 = 2x + 3: f(s(x)) = x + 1
# >= x, and g\xe9(x) = 2x + 3 > x + 2 = s(s(x)), so the g\xe9 rule goes.  Then
# only f and s are left to interpret, and x + 1 > x removes the last rule.
# The name g\xe9 has a byte above 127, written \u00e9 in JSON.
REMOVAL_SYSTEM = "(VAR x)\n(RULES\n  f(s(x)) -> f(x)\n  g\xe9(x) -> s(s(x))\n)\n"
REMOVAL = yes({
    "step": "rule removal",
    "order": polynomial(("f", 1, [form(0, 1)]), ("s", 1, [form(1, 1)]),
                        ("g\xe9", 1, [form(3, 2)])),
    "removed": ["g\xe9(x) -> s(s(x))"],
    "proof": {"step": "rule removal",
              "order": polynomial(("f", 1, [form(0, 1)]), ("s", 1, [form(1, 1)])),
              "removed": ["f(s(x)) -> f(x)"]}})

# -- freezing h over k as hk.  k is no root of a left-hand side and no
# left-hand side is h(variable).  The closure adds h(p(x)) -> h(k(x)) (the
# right-hand side k(x)), h(q(k(y))) -> h(k(y)) (q's right-hand side is a
# variable) and h(h(k(y))) -> q(k(y)) (x is the argument of h in h(h(x))),
# and nothing more: these three are what the closure member lists.  Frozen,
# they are the last three rules below.  Then with every symbol x + 1 but
# k = x, each rule is strictly decreasing.
FREEZING_SYSTEM = ("(COMMENT h over k (frozen) is one symbol)\n(VAR x)\n"
                   "(RULES\n  p(x)->k(x)\n  q(x) -> x\n  h(h(x)) ->q(x)\n)\n")
FROZEN_RULES = ["p(x) -> k(x)", "q(x) -> x", "h(h(x)) -> q(x)",
                "h(p(x)) -> hk(x)", "h(q(k(y))) -> hk(y)", "h(hk(y)) -> q(k(y))"]
FREEZING = yes({
    "step": "freezing",
    "frozen": [{"outer": symbol("h", 1), "inner": symbol("k", 1), "name": "hk"}],
    "variables": ["y"],
    "closure": ["h(p(x)) -> h(k(x))", "h(q(k(y))) -> h(k(y))", "h(h(k(y))) -> q(k(y))"],
    "rules": FROZEN_RULES,
    "proof": {"step": "rule removal",
              "order": polynomial(("p", 1, [form(1, 1)]), ("k", 1, [form(0, 1)]),
                                  ("q", 1, [form(1, 1)]), ("h", 1, [form(1, 1)]),
                                  ("hk", 1, [form(1, 1)])),
              "removed": FROZEN_RULES}})

# -- dependency pairs of plus and times: the graph has the self-loops of
# the first and the third pair, and the second pair on no cycle.  Each
# component goes by the subterm criterion on the first argument (the second
# component's pair is written with its variables renamed).
ARITH_SYSTEM = ("(VAR x y)\n(RULES\n  plus(0, y) -> y\n  plus(s(x), y) -> s(plus(x, y))\n"
                "  times(0, y) -> 0\n  times(s(x), y) -> plus(times(x, y), y)\n)\n")


def subterm_criterion(name, pair):
    return {"step": "subterm criterion",
            "projection": [{"symbol": symbol(name, 2), "argument": 1}],
            "removed": [pair]}


ARITH = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol("plus", 2), "name": "plus#"},
                      {"symbol": symbol("times", 2), "name": "times#"}],
    "pairs": ["plus#(s(x),y) -> plus#(x,y)",
              "times#(s(x),y) -> plus#(times(x,y),y)",
              "times#(s(x),y) -> times#(x,y)"],
    "proof": {"step": "dependency graph", "components": [
        {"pairs": ["plus#(s(x),y) -> plus#(x,y)"],
         "proof": subterm_criterion("plus#", "plus#(s(x),y) -> plus#(x,y)")},
        {"pairs": ["times#(s(y),x) -> times#(y,x)"],
         "proof": subterm_criterion("times#", "times#(s(y),x) -> times#(y,x)")}]}})

# -- a reduction pair with d = p = max(0, x - 1).  Of the pairs
# f#(s(x)) -> f#(d(s(x))), f#(s(x)) -> d#(s(x)) and d#(x) -> p#(x), only the
# first is on a cycle.  Its usable rules are d's, and p's because d's
# right-hand side holds p.  d(x) and p(x) have the same forms: d(x) >= p(x);
# p(s(x)) has the forms 0 and x, both met by x: p(s(x)) >= x; p(0) has 0 and
# -1: p(0) >= 0; f#(s(x)) = x + 1 meets 0 and x with a larger constant: the
# pair is strictly decreasing.  c = x + y is at least x and y.
PRED_SYSTEM = ("(VAR x)\n(RULES\n  p(s(x)) -> x\n  p(0) -> 0\n  d(x) -> p(x)\n"
               "  f(s(x)) -> f(d(s(x)))\n)\n")
PRED_INTERPRETATION = [("f#", 1, [form(0, 1)]), ("p", 1, [form(0, 0), form(-1, 1)]),
                       ("d", 1, [form(0, 0), form(-1, 1)]), ("s", 1, [form(1, 1)]),
                       ("0", 0, [form(0)]), ("c", 2, [form(0, 1, 1)])]
PRED = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol(name, 1), "name": name + "#"} for name in "pdf"],
    "pairs": ["f#(s(x)) -> f#(d(s(x)))", "f#(s(x)) -> d#(s(x))", "d#(x) -> p#(x)"],
    "proof": {"step": "dependency graph", "components": [
        {"pairs": ["f#(s(x)) -> f#(d(s(x)))"],
         "proof": {"step": "reduction pair",
                   "order": polynomial(*PRED_INTERPRETATION),
                   "usable rules": ["d(x) -> p(x)", "p(s(x)) -> x", "p(0) -> 0"],
                   "c": "c",
                   "removed": ["f#(s(x)) -> f#(d(s(x)))"]}}]}})


def reduction_pair(answer):
    return answer["proof"]["proof"]["components"][0]["proof"]


def set_forms(names, forms):
    """An edit that gives the symbols of these names these forms."""
    def edit(answer):
        for entry in reduction_pair(answer)["order"]["interpretation"]:
            if entry["symbol"]["name"] in names:
                entry["forms"] = forms
    return edit


def rename_c_to_tuple_name(answer):
    step = reduction_pair(answer)
    step["c"] = "f#"
    step["order"]["interpretation"].append({"symbol": symbol("f#", 2), "forms": [form(0, 1, 1)]})


def path_order(levels=(), filters=(), statuses=()):
    """levels: (name, arity, level); filters: (name, arity, argument or
    [arguments kept]); statuses: (name, arity, [j1, ...] or "multiset")."""
    def filter_entry(name, arity, kept):
        how = {"argument": kept} if isinstance(kept, int) else {"arguments": list(kept)}
        return {"symbol": symbol(name, arity), **how}

    def status_entry(name, arity, how):
        how = {"multiset": True} if how == "multiset" else {"lexicographic": list(how)}
        return {"symbol": symbol(name, arity), **how}

    return {"kind": "path order",
            "filter": [filter_entry(*entry) for entry in filters],
            "precedence": [{"symbol": symbol(name, arity), "level": level}
                           for name, arity, level in levels],
            "status": [status_entry(*entry) for entry in statuses]}


def edit_order(step_of, edit):
    """An edit of the order of the reduction pair that step_of finds."""
    return lambda answer: edit(step_of(answer)["order"])


def with_entry(key, k, **members):
    """An edit of an order: entry k of its list key keeps its symbol and
    gets these members instead of its own."""
    def edit(order):
        order[key][k] = {"symbol": order[key][k]["symbol"], **members}
    return edit


def first_pair_step(answer):
    """The step right below the dependency pairs step."""
    return answer["proof"]["proof"]


# -- Ackermann's function by a reduction pair with a lexicographic path
# order: levels ack# 3, ack 2, s 1, every other symbol 0, no filter, status
# left to right.  The pairs are ack#(s(x),0) -> ack#(x,s(0)),
# ack#(s(x),s(y)) -> ack#(x,ack(s(x),y)) and ack#(s(x),s(y)) -> ack#(s(x),y),
# and every rule is usable, as the pairs hold ack.
#   ack(0,y) > s(y): ack is above s, and its argument y is y.
#   ack(s(x),0) > ack(x,s(0)): it is greater than x (s(x) holds it) and than
#   s(0) (ack above s, and its argument 0 is 0), and its first argument s(x)
#   is greater than x.
#   ack(s(x),s(y)) > ack(x,ack(s(x),y)): greater than x, and than ack(s(x),y)
#   (greater than s(x), one of its arguments, and than y; then s(x) is s(x)
#   and s(y) > y), and the first arguments s(x) > x.
# The pairs alike, with ack# above ack for ack#(x,ack(s(x),y)); all three go.
# c, level 0 and keeping both arguments, is greater than either.
ACK_SYSTEM = ("(VAR x y)\n(RULES\n  ack(0, y) -> s(y)\n  ack(s(x), 0) -> ack(x, s(0))\n"
              "  ack(s(x), s(y)) -> ack(x, ack(s(x), y))\n)\n")
ACK_PAIRS = ["ack#(s(x),0) -> ack#(x,s(0))", "ack#(s(x),s(y)) -> ack#(x,ack(s(x),y))",
             "ack#(s(x),s(y)) -> ack#(s(x),y)"]
ACK = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol("ack", 2), "name": "ack#"}],
    "pairs": ACK_PAIRS,
    "proof": {"step": "reduction pair",
              "order": path_order(levels=[("ack#", 2, 3), ("ack", 2, 2), ("s", 1, 1)]),
              "usable rules": ["ack(0,y) -> s(y)", "ack(s(x),0) -> ack(x,s(0))",
                               "ack(s(x),s(y)) -> ack(x,ack(s(x),y))"],
              "c": "c",
              "removed": ACK_PAIRS}})


# -- quot by minus: the graph has the self-loops of minus#(s(x),s(y)) ->
# minus#(x,y) and of quot#(s(x),s(y)) -> quot#(minus(x,y),s(y)).  The first
# has no usable rules and goes by the path order with no entries at all:
# minus#(s(x),s(y)) is greater than x and y, and s(x) > x.  The second has
# the rules of minus usable; minus collapses to its first argument and
# quot# keeps only its first, so the rules are x >= x and s(x) > x, and the
# pair quot#(s(x)) > quot#(x).  Both reduction pairs name c alike.
QUOT_SYSTEM = ("(VAR x y)\n(RULES\n  minus(x, 0) -> x\n  minus(s(x), s(y)) -> minus(x, y)\n"
               "  quot(0, s(y)) -> 0\n  quot(s(x), s(y)) -> s(quot(minus(x, y), s(y)))\n)\n")
QUOT_PAIR = "quot#(s(x),s(y)) -> quot#(minus(x,y),s(y))"
QUOT = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol("minus", 2), "name": "minus#"},
                      {"symbol": symbol("quot", 2), "name": "quot#"}],
    "pairs": ["minus#(s(x),s(y)) -> minus#(x,y)", QUOT_PAIR, "quot#(s(x),s(y)) -> minus#(x,y)"],
    "proof": {"step": "dependency graph", "components": [
        {"pairs": ["minus#(s(x),s(y)) -> minus#(x,y)"],
         "proof": {"step": "reduction pair", "order": path_order(), "usable rules": [],
                   "c": "c", "removed": ["minus#(s(x),s(y)) -> minus#(x,y)"]}},
        {"pairs": [QUOT_PAIR],
         "proof": {"step": "reduction pair",
                   "order": path_order(filters=[("minus", 2, 1), ("quot#", 2, [1])]),
                   "usable rules": ["minus(x,0) -> x", "minus(s(x),s(y)) -> minus(x,y)"],
                   "c": "c", "removed": [QUOT_PAIR]}}]}})


def quot_step(answer):
    return answer["proof"]["proof"]["components"][1]["proof"]


def minus_step(answer):
    return answer["proof"]["proof"]["components"][0]["proof"]


# -- a lexicographic permutation over a filter: f# keeps its first and
# third arguments, and compares the second of those (the third argument)
# first.  Filtered, the pair is f#(x,s(y)) > f#(s(x),y): f# is above s, so
# f#(x,s(y)) > s(x) as it holds x, it is greater than y, and then
# s(y) > y.  No rule is usable.
LEX_SYSTEM = "(VAR x y w)\n(RULES\n  f(x, w, s(y)) -> f(s(x), s(w), y)\n)\n"
LEX_PAIR = "f#(x,w,s(y)) -> f#(s(x),s(w),y)"
LEX = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol("f", 3), "name": "f#"}],
    "pairs": [LEX_PAIR],
    "proof": {"step": "reduction pair",
              "order": path_order(levels=[("f#", 3, 1)], filters=[("f#", 3, [1, 3])],
                                  statuses=[("f#", 3, [2, 1])]),
              "usable rules": [], "c": "c", "removed": [LEX_PAIR]}})


# -- usable rules only where the order looks.  The pairs are
# f#(s(x),y) -> f#(p(x),g(y)), f#(s(x),y) -> p#(x), f#(s(x),y) -> g#(y),
# p#(x) -> g#(x) and g#(s(x)) -> g#(x); only the first and the last are on
# a cycle, the last goes by the subterm criterion.  The order ignores the
# second argument of f# and of k, so g stands only where it does not look:
# the one usable rule is p's, and g's rule need not be listed.
#   Polynomial: f# = x, p = x, k = x, s = x + 1, g = 0: f#(s(x),y) = x + 1
#   > x, and p(x) = x >= x = k(x,g(x)).
#   Path order: f# keeps its first argument and k collapses to it, levels
#   s 3, p 2, f# 1: f#(s(x)) > f#(p(x)) as s(x) > p(x) (s above p, and
#   s(x) > x), and p(x) > x.
USABLE_SYSTEM = ("(VAR x y)\n(RULES\n  f(s(x), y) -> f(p(x), g(y))\n  p(x) -> k(x, g(x))\n"
                 "  g(s(x)) -> s(g(x))\n)\n")
USABLE_PAIR = "f#(s(x),y) -> f#(p(x),g(y))"


def usable_claim(order, usable=("p(x) -> k(x,g(x))",)):
    """A proof of USABLE_SYSTEM that removes USABLE_PAIR by this order with
    these rules listed."""
    return yes({
        "step": "dependency pairs",
        "tuple symbols": [{"symbol": symbol(name, arity), "name": name + "#"}
                          for name, arity in [("f", 2), ("p", 1), ("g", 1)]],
        "pairs": [USABLE_PAIR, "f#(s(x),y) -> p#(x)", "f#(s(x),y) -> g#(y)",
                  "p#(x) -> g#(x)", "g#(s(x)) -> g#(x)"],
        "proof": {"step": "dependency graph", "components": [
            {"pairs": [USABLE_PAIR],
             "proof": {"step": "reduction pair", "order": order, "usable rules": list(usable),
                       "c": "c", "removed": [USABLE_PAIR]}},
            {"pairs": ["g#(s(x)) -> g#(x)"],
             "proof": {"step": "subterm criterion",
                       "projection": [{"symbol": symbol("g#", 1), "argument": 1}],
                       "removed": ["g#(s(x)) -> g#(x)"]}}]}})


def usable_polynomial(f=form(0, 1, 0), k=(form(0, 1, 0),), g=form(0, 0)):
    return polynomial(("f#", 2, [f]), ("p", 1, [form(0, 1)]), ("k", 2, list(k)),
                      ("s", 1, [form(1, 1)]), ("g", 1, [g]), ("c", 2, [form(0, 1, 1)]))


def usable_path_order(f=(1,), k=1):
    return path_order(levels=[("s", 1, 3), ("p", 1, 2), ("f#", 2, 1)],
                      filters=[("f#", 2, f), ("k", 2, k)])


G_RULE = "g(s(x)) -> s(g(x))"


def multiset_claim(pair):
    """A proof that removes the one pair of f by a path order that has f#
    compare its arguments as multisets."""
    return yes({
        "step": "dependency pairs",
        "tuple symbols": [{"symbol": symbol("f", 2), "name": "f#"}],
        "pairs": [pair],
        "proof": {"step": "reduction pair",
                  "order": path_order(statuses=[("f#", 2, "multiset")]),
                  "usable rules": [], "c": "c", "removed": [pair]}})


# -- multiset status: f#(s(x),y) > f#(y,x), as it is greater than y and x,
# and once y is matched with y, x is below s(x).  Left to right, s(x) would
# have to be greater than y.
MUL_SYSTEM = "(VAR x y)\n(RULES\n  f(s(x), y) -> f(y, x)\n)\n"
MUL_PAIR = "f#(s(x),y) -> f#(y,x)"
MUL = multiset_claim(MUL_PAIR)

# -- two looping systems that a multiset comparison must not orient.  In
# f(s(y),s(y)) -> f(s(y),s(y)), {x, s(y)} against {x, x} matches one x only,
# and the other x is below no s(y).  In f(x,y) -> f(y,x) the multisets are
# the same, and the terms are not: neither >= nor > holds.
LOOPING_MULTISETS = [
    ("an argument matched twice as multisets",
     "(VAR x y)\n(RULES\n  f(x, s(y)) -> f(x, x)\n)\n", "f#(x,s(y)) -> f#(x,x)"),
    ("arguments swapped, the same multiset",
     "(VAR x y)\n(RULES\n  f(x, y) -> f(y, x)\n)\n", "f#(x,y) -> f#(y,x)"),
]


# -- a graph without cycles: cap(g#(x)) unifies with g#(0), but f#(0)
# does not with f#(s(x)).
ACYCLIC_SYSTEM = "(VAR x)\n(RULES\n  f(s(x)) -> g(x)\n  g(0) -> f(0)\n)\n"
ACYCLIC = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol("f", 1), "name": "f#"},
                      {"symbol": symbol("g", 1), "name": "g#"}],
    "pairs": ["f#(s(x)) -> g#(x)", "g#(0) -> f#(0)"],
    "proof": {"step": "dependency graph", "components": []}})

# -- f's right-hand side has no defined symbol: there are no pairs.
NO_PAIRS_SYSTEM = "(VAR x)\n(RULES\n  f(x) -> s(x)\n)\n"
NO_PAIRS = yes({"step": "dependency pairs",
                "tuple symbols": [{"symbol": symbol("f", 1), "name": "f#"}],
                "pairs": [], "proof": {"step": "no pairs"}})

# -- graphs that do have a cycle, which a proof claims they do not.  In the
# first, f#(s(x)) -> g#(h(x)) is followed by g#(s(y)) -> f#(y) only because
# cap turns h(x) into a variable; in the second, f#(s(x),x) -> f#(x,s(x))
# follows itself only because each variable of the right-hand side is
# renamed apart (without that, x = s(x') and s(x) = x' do not unify).
CAP_SYSTEM = "(VAR x y)\n(RULES\n  f(s(x)) -> g(h(x))\n  g(s(y)) -> f(y)\n  h(x) -> s(x)\n)\n"
CAP_CLAIM = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol(name, 1), "name": name + "#"} for name in "fgh"],
    "pairs": ["f#(s(x)) -> g#(h(x))", "f#(s(x)) -> h#(x)", "g#(s(y)) -> f#(y)"],
    "proof": {"step": "dependency graph", "components": []}})
REN_SYSTEM = "(VAR x)\n(RULES\n  f(s(x), x) -> f(x, s(x))\n)\n"
REN_CLAIM = yes({
    "step": "dependency pairs",
    "tuple symbols": [{"symbol": symbol("f", 2), "name": "f#"}],
    "pairs": ["f#(s(x),x) -> f#(x,s(x))"],
    "proof": {"step": "dependency graph", "components": []}})

# -- a loop whose first rule needs a term for y: f(z) -> g(z,w) -> f(w),
# which is f(z) with z := w.
EXTRA_SYSTEM = "(VAR x y)\n(RULES\n  f(x) -> g(x,y)\n  g(x,y) -> f(y)\n)\n"
EXTRA = no({"term": "f(z)", "variables": ["z", "w"],
            "steps": [{"rule": 1, "position": [], "extra": {"y": "w"}},
                      {"rule": 2, "position": []}],
            "position": [], "substitution": {"z": "w"}})

# -- a loop below the root: f(x) -> h(f(g(x))) -> h(f(x)), which holds f(x)
# at position [1].  The system also has the constant c written c().
INNER_SYSTEM = "(VAR x)\n(RULES\n  f(x)->h(f(g(x)))\n  g(x) -> x\n  k(c()) -> c\n)\n"
INNER = no({"term": "f(x)", "variables": ["x"],
            "steps": [{"rule": 1, "position": []}, {"rule": 2, "position": [1, 1]}],
            "position": [1], "substitution": {}})

HOLDING = [
    ("rule removal, twice", REMOVAL_SYSTEM, REMOVAL),
    ("freezing with its closure", FREEZING_SYSTEM, FREEZING),
    ("dependency pairs, graph, subterm criterion", ARITH_SYSTEM, ARITH),
    ("reduction pair with max(0, x - 1)", PRED_SYSTEM, PRED),
    ("graph without cycles", ACYCLIC_SYSTEM, ACYCLIC),
    ("no pairs", NO_PAIRS_SYSTEM, NO_PAIRS),
    ("loop with extra variables", EXTRA_SYSTEM, EXTRA),
    ("loop below the root", INNER_SYSTEM, INNER),
    ("lexicographic path order with a precedence", ACK_SYSTEM, ACK),
    ("path orders with a collapsing filter and none, sharing c", QUOT_SYSTEM, QUOT),
    ("a lexicographic permutation of the kept arguments", LEX_SYSTEM, LEX),
    ("multiset status", MUL_SYSTEM, MUL),
    ("a polynomial that ignores the arguments holding g", USABLE_SYSTEM,
     usable_claim(usable_polynomial())),
    ("a path order whose filter drops and collapses away the arguments holding g",
     USABLE_SYSTEM, usable_claim(usable_path_order())),
    # With g = x the rule of g is oriented too: g(s(x)) = x + 1 = s(g(x)).
    ("more rules listed than are usable, all oriented", USABLE_SYSTEM,
     usable_claim(usable_polynomial(g=form(0, 1)), ["p(x) -> k(x,g(x))", G_RULE])),
]

# -- a looping system, f(a) -> f(b) -> f(a), "proved" terminating by two
# rule removals: the first holds but for f = 1, which ignores its argument.
LOOPING_SYSTEM = "(RULES\n  f(a) -> f(b)\n  b -> a\n)\n"
NOT_MONOTONE = yes({
    "step": "rule removal",
    "order": polynomial(("f", 1, [form(1, 0)]), ("a", 0, [form(0)]), ("b", 0, [form(1)])),
    "removed": ["b -> a"],
    "proof": {"step": "rule removal",
              "order": polynomial(("f", 1, [form(0, 1)]), ("a", 0, [form(1)]), ("b", 0, [form(0)])),
              "removed": ["f(a) -> f(b)"]}})


def drop_frozen_rule(rule):
    return lambda answer: answer["proof"]["rules"].remove(rule)


def project_plus_on(argument):
    return lambda answer: (answer["proof"]["proof"]["components"][0]["proof"]
                           ["projection"][0].update(argument=argument))


# (what, system, answer, a part of the reason the checker must give)
SABOTAGED = [
    # Each of the three ways the closure grows, left out in turn.
    *[(f"a closure rule left out ({how})", FREEZING_SYSTEM,
       edited(FREEZING, drop_frozen_rule(frozen)), f"the closure rule {closure_rule}")
      for how, frozen, closure_rule in [
          ("h over a right-hand side k", "h(p(x)) -> hk(x)", "h(p(x)) -> h(k(x))"),
          ("h over a variable right-hand side", "h(q(k(y))) -> hk(y)", "h(q(k(_))) -> h(k(_))"),
          ("a variable below h", "h(hk(y)) -> q(k(y))", "h(h(k(_))) -> q(k(_))")]],
    ("a frozen rule over a symbol of neither", FREEZING_SYSTEM,
     edited(FREEZING, lambda a: a["proof"]["rules"].append("q(x) -> t(x)")),
     "q(x) -> t(x) holds t/1, which is not one of its symbols"),
    ("a rule removal that is not monotone", LOOPING_SYSTEM, NOT_MONOTONE,
     "f/1 is not one linear form with every argument coefficient at least 1"),
    ("a projection that keeps the pair only weakly", ARITH_SYSTEM,
     edited(ARITH, project_plus_on(2)), "not a proper subterm"),
    ("a leaf with a rule left", REMOVAL_SYSTEM,
     edited(REMOVAL, lambda a: a["proof"].pop("proof")), "no proof for the 1 rules"),
    ("a frozen inner symbol that is defined", FREEZING_SYSTEM,
     edited(FREEZING, lambda a: a["proof"]["frozen"][0].update(inner=symbol("p", 1))),
     "inner symbol p/1 is the root of a left-hand side"),
    ("a dependency pair left out", ARITH_SYSTEM,
     edited(ARITH, lambda a: a["proof"]["pairs"].pop(1)),
     "dependency pair times#(s(x),y) -> plus#(times(x,y),y) is not listed"),
    ("one more looping rule in the system", ARITH_SYSTEM[:-2] + "  times(x, y) -> times(s(x), y)\n)\n",
     ARITH, "dependency pair times#(x,y) -> times#(s(x),y) is not listed"),
    ("a tuple name of the input", ARITH_SYSTEM,
     edited(ARITH, lambda a: a["proof"]["tuple symbols"][1].update(name="s")),
     "the name s is not fresh"),
    ("a coefficient changed", PRED_SYSTEM,
     edited(PRED, set_forms("p", [form(0, 0), form(-1, 0)])),
     "lhs >= rhs for the usable rule p(s(x)) -> x"),
    # With d = p = max(0, x) every rule and pair is still weakly decreasing.
    ("a removed pair not strictly decreasing", PRED_SYSTEM,
     edited(PRED, set_forms("pd", [form(0, 0), form(0, 1)])),
     "lhs > rhs for the removed pair f#(s(x)) -> f#(d(s(x)))"),
    ("a usable rule of a usable rule left out", PRED_SYSTEM,
     edited(PRED, lambda a: reduction_pair(a)["usable rules"].pop()),
     "usable rule p(0) -> 0 is not listed"),
    # The order looks at g, in the pair or in the usable rule of p, and
    # every inequality still holds: only the rule of g is missing.  k =
    # max(x, y) looks at y in its second form alone.
    *[(f"the order looks at g: {what}", USABLE_SYSTEM, usable_claim(order),
       f"the usable rule {G_RULE} is not listed")
      for what, order in [
          ("a coefficient of f# at it", usable_polynomial(f=form(0, 1, 1))),
          ("a form of k with a coefficient at it",
           usable_polynomial(k=[form(0, 1, 0), form(0, 0, 1)])),
          ("f# keeps it", usable_path_order(f=(1, 2))),
          ("k collapses to it", usable_path_order(k=2))]],
    # A listed rule that is not usable must be oriented all the same.
    ("a rule listed beyond the usable ones, not oriented", USABLE_SYSTEM,
     usable_claim(usable_polynomial(), ["p(x) -> k(x,g(x))", G_RULE]),
     f"lhs >= rhs for the usable rule {G_RULE}"),
    ("c named as a tuple symbol", PRED_SYSTEM, edited(PRED, rename_c_to_tuple_name),
     "the name f# is not fresh"),
    ("an edge that cap makes", CAP_SYSTEM, CAP_CLAIM, "cycle through"),
    ("an edge that renaming makes", REN_SYSTEM, REN_CLAIM, "cycle through f#(s(x),x) -> f#(x,s(x))"),
    ("an unknown step", NO_PAIRS_SYSTEM,
     edited(NO_PAIRS, lambda a: a["proof"]["proof"].update(step="empty")), "unknown step 'empty'"),
    ("a rewrite step dropped", INNER_SYSTEM,
     edited(INNER, lambda a: a["proof"]["loop"]["steps"].pop()), "not the instance f(x)"),
    ("extra missing", EXTRA_SYSTEM,
     edited(EXTRA, lambda a: a["proof"]["loop"]["steps"][0].pop("extra")), "needs them for ['y']"),
    ("a loop variable named as a symbol", EXTRA_SYSTEM,
     edited(EXTRA, lambda a: a["proof"]["loop"]["variables"].append("g")), "g is the name of a symbol"),
    # The closure member lists exactly the rules that the closure adds.
    ("a closure member that lists a rule of the system", FREEZING_SYSTEM,
     edited(FREEZING, lambda a: a["proof"]["closure"].append("p(x) -> k(x)")),
     "lists p(x) -> k(x), which is not a rule that the closure adds"),
    ("a closure member that misses a rule", FREEZING_SYSTEM,
     edited(FREEZING, lambda a: a["proof"]["closure"].pop(0)),
     "does not list h(p(x)) -> h(k(x))"),
    # Path orders whose inequalities fail.
    # ack#(s(x),s(y)) > ack(s(x),y) needs ack# above ack: symbols of one
    # level are not compared.
    *[(f"ack# at level {level}, ack at 3", ACK_SYSTEM,
       edited(ACK, edit_order(first_pair_step, lambda o, level=level: o.update(
           precedence=[{"symbol": symbol("ack#", 2), "level": level},
                       {"symbol": symbol("ack", 2), "level": 3},
                       {"symbol": symbol("s", 1), "level": 1}]))),
       "lhs >= rhs for the pair ack#(s(x),s(y)) -> ack#(x,ack(s(x),y))")
      for level in (2, 3)],
    ("a filter that drops the argument a rule returns", QUOT_SYSTEM,
     edited(QUOT, edit_order(quot_step, with_entry("filter", 0, arguments=[2]))),
     "lhs >= rhs for the usable rule minus(x,0) -> x"),
    ("a filter under which the removed pair decreases only weakly", QUOT_SYSTEM,
     edited(QUOT, edit_order(quot_step, with_entry("filter", 1, arguments=[2]))),
     f"lhs > rhs for the removed pair {QUOT_PAIR}"),
    ("a lexicographic status the wrong way round", LEX_SYSTEM,
     edited(LEX, edit_order(first_pair_step, with_entry("status", 0, lexicographic=[1, 2]))),
     f"lhs >= rhs for the pair {LEX_PAIR}"),
    ("multiset status dropped", MUL_SYSTEM,
     edited(MUL, edit_order(first_pair_step, lambda o: o.update(status=[]))),
     f"lhs >= rhs for the pair {MUL_PAIR}"),
    *[(what, system, multiset_claim(pair), f"lhs >= rhs for the pair {pair}")
      for what, system, pair in LOOPING_MULTISETS],
    ("c filtered to one argument", QUOT_SYSTEM,
     edited(QUOT, edit_order(minus_step, lambda o: o["filter"].append(
         {"symbol": symbol("c", 2), "arguments": [1]}))),
     "lhs >= rhs for the projection rule of c"),
    ("a path order in a rule removal", REMOVAL_SYSTEM,
     edited(REMOVAL, lambda a: a["proof"].update(order=path_order())),
     "rule removal needs a strictly monotone polynomial order"),
    # Path orders that are not well formed.
    *[(what, LEX_SYSTEM, edited(LEX, edit_order(first_pair_step, with_entry(
        "status", 0, lexicographic=order))), "is not a permutation of 1 to 2")
      for what, order in [("a lexicographic list of the arity, not of the kept arguments", [3, 2, 1]),
                          ("a lexicographic list with an argument twice", [2, 2]),
                          ("a lexicographic list too short", [1])]],
    *[(what, QUOT_SYSTEM, edited(QUOT, edit_order(quot_step, edit)), reason)
      for what, edit, reason in [
          ("a filter to an argument out of range", with_entry("filter", 0, argument=3),
           "minus/2 has no argument 3"),
          ("a kept argument out of range", with_entry("filter", 1, arguments=[1, 3]),
           "quot#/2 has no argument 3"),
          ("kept arguments not in increasing order", with_entry("filter", 1, arguments=[2, 1]),
           "[2, 1] is not in increasing order"),
          ("a kept argument twice", with_entry("filter", 1, arguments=[1, 1]),
           "[1, 1] is not in increasing order"),
          ("a filter entry that both collapses and keeps",
           with_entry("filter", 0, argument=1, arguments=[1]),
           'not exactly one of the members "argument" and "arguments"'),
          ("a filter entry that does neither", with_entry("filter", 0),
           'not exactly one of the members "argument" and "arguments"'),
          ("a symbol twice in the filter",
           lambda o: o["filter"].append({"symbol": symbol("minus", 2), "argument": 1}),
           "a second entry for minus/2"),
          ("a symbol twice in the precedence",
           lambda o: o["precedence"].extend([{"symbol": symbol("s", 1), "level": 1}] * 2),
           "a second entry for s/1"),
          ("a level that is not an integer",
           lambda o: o["precedence"].append({"symbol": symbol("s", 1), "level": 1.5}),
           "precedence[0].level (reduction pair): is not an integer"),
          ("a level that is a truth value",
           lambda o: o["precedence"].append({"symbol": symbol("s", 1), "level": True}),
           "precedence[0].level (reduction pair): is not an integer"),
          ("a multiset status that is false",
           lambda o: o["status"].append({"symbol": symbol("s", 1), "multiset": False}),
           "status[0].multiset (reduction pair): is not true"),
          ("a status both lexicographic and multiset",
           lambda o: o["status"].append({"symbol": symbol("s", 1), "multiset": True,
                                         "lexicographic": [1]}),
           'not exactly one of the members "lexicographic" and "multiset"'),
          ("a status for a symbol that collapses",
           lambda o: o["status"].append({"symbol": symbol("minus", 2), "multiset": True}),
           "minus/2 collapses to an argument, so it has no status"),
          ("a lexicographic list of all arguments where one is kept",
           lambda o: o["status"].append({"symbol": symbol("quot#", 2), "lexicographic": [1, 2]}),
           "is not a permutation of 1 to 1"),
          ("a symbol that the terms compared do not hold",
           lambda o: o["precedence"].append({"symbol": symbol("quot", 2), "level": 1}),
           "quot/2 is not a symbol of the terms compared"),
          ("a variable as a symbol",
           lambda o: o["precedence"].append({"symbol": symbol("x", 0), "level": 1}),
           "x is a variable, not a symbol"),
          ("a path order without its status", lambda o: o.pop("status"),
           'has no member "status"'),
          ("an unknown kind of order", lambda o: o.update(kind="path"),
           "unknown kind of order 'path'")]],
]


# -- orthogonality.  In each system below the first overlap was found by
# hand: the left-hand side of the inner rule (the first number), renamed
# apart, unifies with the subterm at the position of the outer rule's.

# A stream rule hd(zs) -> 0 overlaps the fixed hd(:(x,xs)) -> x at the root:
# hd(zs) unifies with hd(:(x,xs)), and rules 1 and 3 come before 3 and 1;
# rule 1 overlaps nothing before (rule 2's root is tl, and a rule does not
# overlap itself at the root).  hd(:(x,xs)) rewrites to x by rule 3 and to 0
# by rule 1, both normal forms.  It terminates: with hd = tl = x + 1,
# : = x + y + 1 and 0 = 0, every rule decreases.
STREAM_SYSTEM = ("(VAR x xs zs)\n(RULES\n  hd(zs) -> 0\n  tl(zs) -> zs\n"
                 "  hd(:(x,xs)) -> x\n  tl(:(x,xs)) -> xs\n)\n")
STREAM_RULES = ["hd(zs) -> 0", "tl(zs) -> zs", "hd(:(x,xs)) -> x", "tl(:(x,xs)) -> xs"]
STREAM_PROOF = {"step": "rule removal",
                "order": polynomial(("hd", 1, [form(1, 1)]), ("tl", 1, [form(1, 1)]),
                                    (":", 2, [form(1, 1, 1)]), ("0", 0, [form(0)])),
                "removed": STREAM_RULES}
STREAM_OVERLAP = overlap([1, 3], [], "hd(:(x,xs))", ["x", "0"], ["x", "0"])
STREAM = yes(STREAM_PROOF, STREAM_OVERLAP)


def stream_overlap(**members):
    """STREAM with these members of its overlap changed."""
    return yes(STREAM_PROOF, {"orthogonal": False,
                              "overlap": {**STREAM_OVERLAP["overlap"], **members}})


# f(f(x)) -> x overlaps itself below the root: f(f(x')) unifies with f(x)
# at [1] by x = f(x'), so the term is f(f(f(x'))), which rewrites at the
# root to f(x') and at [1] to f(x'), a normal form.  f = x + 1.
SELF_SYSTEM = "(VAR x)\n(RULES\n  f(f(x)) -> x\n)\n"
SELF_PROOF = {"step": "rule removal", "order": polynomial(("f", 1, [form(1, 1)])),
              "removed": ["f(f(x)) -> x"]}

# g(a) -> h(f(a)) overlaps g(x) -> d at the root, on g(a), giving d and
# h(f(a)).  Innermost rewriting with the first rule that applies brings
# h(f(a)) to h(b), but h(c) is a normal form of it too, by rule 4.  It
# terminates: g = x + 3, h = f = x + 1, the constants 0.
CHOICE_SYSTEM = ("(VAR x)\n(RULES\n  g(a) -> h(f(a))\n  g(x) -> d\n  f(a) -> b\n"
                 "  f(x) -> c\n)\n")
CHOICE_RULES = ["g(a) -> h(f(a))", "g(x) -> d", "f(a) -> b", "f(x) -> c"]
CHOICE_PROOF = {"step": "rule removal",
                "order": polynomial(("g", 1, [form(3, 1)]), ("h", 1, [form(1, 1)]),
                                    ("f", 1, [form(1, 1)]), *[(c, 0, [form(0)]) for c in "abcd"]),
                "removed": CHOICE_RULES}

# eq(x,x) is the first rule that is not left-linear; f(x,x) the second.
NOT_LINEAR_SYSTEM = "(VAR x)\n(RULES\n  eq(x,x) -> t\n  f(x,x) -> t\n)\n"

# (what, system, answer, the word the checker says)
ORTHOGONALITY_HOLDING = [
    ("constructors apart: plus and times", ARITH_SYSTEM,
     yes(ARITH["proof"], {"orthogonal": True}), "orthogonal"),
    ("a loop on orthogonal rules", INNER_SYSTEM, no(INNER["proof"]["loop"], {"orthogonal": True}),
     "orthogonal"),
    ("a stream rule against the fixed hd rule", STREAM_SYSTEM, STREAM, "an overlap"),
    ("the same without normal forms", STREAM_SYSTEM, yes(STREAM_PROOF, overlap(
        [1, 3], [], "hd(:(x,xs))", ["x", "0"])), "an overlap"),
    ("a rule with itself below the root", SELF_SYSTEM, yes(SELF_PROOF, overlap(
        [1, 1], [1], "f(f(f(x')))", ["f(x')", "f(x')"], ["f(x')", "f(x')"])), "an overlap"),
    ("the inner rule's variable named otherwise", SELF_SYSTEM, yes(SELF_PROOF, overlap(
        [1, 1], [1], "f(f(f(z)))", ["f(z)", "f(z)"], ["f(z)", "f(z)"])), "an overlap"),
    ("a normal form that another strategy reaches", CHOICE_SYSTEM, yes(CHOICE_PROOF, overlap(
        [1, 2], [], "g(a)", ["d", "h(f(a))"], ["d", "h(c)"])), "an overlap"),
    ("the first rule not left-linear, on a MAYBE", NOT_LINEAR_SYSTEM,
     maybe({"orthogonal": False, "non-left-linear rule": 1}), "not left-linear"),
]

# (what, system, answer, a part of the reason the checker must give)
ORTHOGONALITY_SABOTAGED = [
    ("no orthogonality member", ARITH_SYSTEM, {"verdict": "YES", "proof": ARITH["proof"]},
     'has no member "orthogonal"'),
    ("orthogonal neither true, false nor null", ARITH_SYSTEM,
     yes(ARITH["proof"], {"orthogonal": "yes"}), "is not true, false or null"),
    ("orthogonal where two rules overlap", STREAM_SYSTEM, yes(STREAM_PROOF, {"orthogonal": True}),
     "rules 1 and 3 overlap at []"),
    ("orthogonal where a rule is not left-linear", NOT_LINEAR_SYSTEM, maybe({"orthogonal": True}),
     "rule 1 is not left-linear"),
    ("not the first rule not left-linear", NOT_LINEAR_SYSTEM,
     maybe({"orthogonal": False, "non-left-linear rule": 2}),
     "2 is not the first rule that is not left-linear: rule 1 is"),
    ("a left-linear rule said not to be", ARITH_SYSTEM,
     yes(ARITH["proof"], {"orthogonal": False, "non-left-linear rule": 1}), "none is"),
    ("an overlap on rules not left-linear", NOT_LINEAR_SYSTEM,
     maybe(overlap([1, 2], [], "eq(x,x)", ["t", "t"])), "rule 1 is not left-linear"),
    ("a member of a false claim beside true", ARITH_SYSTEM,
     yes(ARITH["proof"], {"orthogonal": True, "non-left-linear rule": 1}), "is not false"),
    ("both members of a false claim", STREAM_SYSTEM,
     yes(STREAM_PROOF, {**STREAM_OVERLAP, "non-left-linear rule": 1}), "not exactly one"),
    ("the rules the other way round", STREAM_SYSTEM, stream_overlap(rules=[3, 1]),
     "is not the first overlap: rules [1, 3] at [] is"),
    ("a position below the root that is no overlap", SELF_SYSTEM, yes(SELF_PROOF, overlap(
        [1, 1], [], "f(f(x))", ["x", "x"])), "is not the first overlap: rules [1, 1] at [1] is"),
    ("the critical pair swapped", STREAM_SYSTEM, stream_overlap(pair=["0", "x"]),
     "the first of the pair is 0, where the most general unifier gives x"),
    ("a term less instantiated than the unifier's", STREAM_SYSTEM, stream_overlap(term="hd(zs)"),
     "the overlapped term is hd(zs)"),
    ("the two rules' variables confused", SELF_SYSTEM, yes(SELF_PROOF, overlap(
        [1, 1], [1], "f(f(f(x)))", ["f(x')", "f(x')"])), "the first of the pair is f(x')"),
    # A name that no symbol has is a variable; one that a symbol has, with
    # another number of arguments, is no symbol of the input.
    ("a symbol's name with the wrong number of arguments", STREAM_SYSTEM,
     stream_overlap(pair=["x", "hd"]), "hd/0 is not a symbol of the input"),
    ("a normal form that is not reached", STREAM_SYSTEM, stream_overlap(**{"normal forms": ["0", "0"]}),
     "0 is not reached from x"),
    ("a normal form that rewrites", STREAM_SYSTEM,
     stream_overlap(**{"normal forms": ["x", "hd(:(0,xs))"]}), "hd(:(0,xs)) is not a normal form"),
    ("a normal form with a variable of no side", STREAM_SYSTEM,
     stream_overlap(**{"normal forms": ["y", "0"]}), "the variable y is none of the critical pair's"),
    ("normal forms on a MAYBE", STREAM_SYSTEM, maybe(STREAM_OVERLAP),
     "are given, and the answer is not YES"),
    ("one normal form only", STREAM_SYSTEM, stream_overlap(**{"normal forms": ["x"]}),
     "does not hold two terms"),
]


class CheckProofTest(unittest.TestCase):
    def test_proofs_that_hold(self):
        for what, system, answer in HOLDING:
            with self.subTest(what):
                status, output = run_checker(system, answer)
                self.assertEqual(status, 0, output)
                self.assertEqual(output, f"proof holds: {answer['verdict']}\n")

    def test_sabotaged_proofs_are_refused(self):
        for what, system, answer, reason in SABOTAGED:
            with self.subTest(what):
                status, output = run_checker(system, answer)
                self.assertEqual(status, 1, output)
                self.assertTrue(output.startswith("proof refused: "), output)
                self.assertIn(reason, output)
                self.assertEqual(output.count("\n"), 1, output)

    def test_maybe_claims_nothing(self):
        status, output = run_checker(NO_PAIRS_SYSTEM, maybe())
        self.assertEqual((status, output), (0, "nothing claimed: MAYBE\n"))

    def test_orthogonality_that_holds(self):
        for what, system, answer, said in ORTHOGONALITY_HOLDING:
            with self.subTest(what):
                status, output = run_checker(system, answer)
                self.assertEqual(status, 0, output)
                self.assertTrue(output.endswith(f"; orthogonality holds: {said}\n"), output)

    def test_wrong_orthogonality_is_refused(self):
        for what, system, answer, reason in ORTHOGONALITY_SABOTAGED:
            with self.subTest(what):
                status, output = run_checker(system, answer)
                self.assertEqual(status, 1, output)
                self.assertTrue(output.startswith("proof refused: "), output)
                self.assertIn(reason, output)

    def test_unreadable_input(self):
        cases = [
            ("a system that ends inside a rule", "(RULES f(x -> x)", NO_PAIRS),
            ("an empty name", "(VAR x)\n(RULES f(,x) -> x)\n", NO_PAIRS),
            ("an unknown section", "(THEORY x)\n", NO_PAIRS),
            ("a proof that is not JSON", NO_PAIRS_SYSTEM, '{"verdict": "YES",'),
        ]
        for what, system, answer in cases:
            with self.subTest(what):
                status, output = run_checker(system, answer)
                self.assertEqual(status, 2, output)

    def test_usage(self):
        done = subprocess.run([sys.executable, CHECKER, "only-one-argument"],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 2)
        self.assertIn("usage", done.stderr)


if __name__ == "__main__":
    unittest.main()
