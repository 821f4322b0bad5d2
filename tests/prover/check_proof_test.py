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


def yes(proof):
    return {"verdict": "YES", "proof": proof}


def no(loop):
    return {"verdict": "NO", "proof": {"step": "loop", "loop": loop}}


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
# and nothing more.  Frozen, they are the last three rules below.  Then with
# every symbol x + 1 but k = x, each rule is strictly decreasing.
FREEZING_SYSTEM = ("(COMMENT h over k (frozen) is one symbol)\n(VAR x)\n"
                   "(RULES\n  p(x)->k(x)\n  q(x) -> x\n  h(h(x)) ->q(x)\n)\n")
FROZEN_RULES = ["p(x) -> k(x)", "q(x) -> x", "h(h(x)) -> q(x)",
                "h(p(x)) -> hk(x)", "h(q(k(y))) -> hk(y)", "h(hk(y)) -> q(k(y))"]
FREEZING = yes({
    "step": "freezing",
    "frozen": [{"outer": symbol("h", 1), "inner": symbol("k", 1), "name": "hk"}],
    "variables": ["y"],
    "closure": ["p(x) -> k(x)", "q(x) -> x", "h(h(x)) -> q(x)", "h(p(x)) -> h(k(x))",
                "h(q(k(y))) -> h(k(y))", "h(h(k(y))) -> q(k(y))"],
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
        status, output = run_checker(NO_PAIRS_SYSTEM,
                                     {"verdict": "MAYBE", "proof": None, "reason": "time"})
        self.assertEqual((status, output), (0, "nothing claimed: MAYBE\n"))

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
