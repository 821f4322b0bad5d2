#!/usr/bin/env python3
"""Checks that the rewriting system stream2trs prints for an example computes
the stream the example defines, in a real rewriting engine.

Usage: maude_streams.py PROGRAM EXAMPLE.spec

The program converts the example; the system it prints is translated into a
Maude functional module; Maude reduces hd(tl(...tl(s)...)) for the first
ELEMENTS elements of the example's stream s; and the answers are compared
with the sequence computed here from the stream's mathematical definition.
The rules terminate only when evaluation is lazy, so every argument stays
unreduced unless some left-hand side needs its root there (the arguments of
hd and tl, the data arguments of a function defined by cases on 0 and 1).

Without maude on PATH the test is skipped (status 77), and fails when the
environment variable CI is "true"."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ELEMENTS = 64


def popcount_parity(k):
    return bin(k).count("1") % 2


def odd_part(n):
    while n % 2 == 0:
        n //= 2
    return n


def two_adic_valuation(n):
    v = 0
    while n % 2 == 0:
        n //= 2
        v += 1
    return v


def period_three(k):
    """The input stream the test gives the function defined by cases:
    1, 1, 0, 1, 1, 0, ..."""
    return 0 if k % 3 == 2 else 1


# The input stream for a stream function: three constants that cycle, so
# that the function sees both constants at both parities of the position.
PERIOD_THREE = """
  ops src0 src1 src2 : -> T .
  eq hd(src0) = c1 . eq tl(src0) = src1 .
  eq hd(src1) = c1 . eq tl(src1) = src2 .
  eq hd(src2) = c0 . eq tl(src2) = src0 .
"""

# For each example: the streams to reduce, as Maude terms over the names of
# the specification, each with its elements from the mathematics alone.
STREAMS = {
    "constant_stream": [("ones", lambda k: 1)],
    "alternating": [("alt", lambda k: k % 2)],
    "zip": [("mix", lambda k: k % 2),  # zip(zeros, ones)
            ("zeros", lambda k: 0),
            ("ones", lambda k: 1)],
    "thue_morse": [("morse", popcount_parity)],
    # Regular paperfolding: 1 when the odd part of k + 1 is 1 modulo 4.
    "paperfolding": [("paper", lambda k: 1 if odd_part(k + 1) % 4 == 1 else 0)],
    # Period doubling: the parity of the 2-adic valuation of k + 1.
    "period_doubling": [("pd", lambda k: two_adic_valuation(k + 1) % 2)],
    # mask(0, s) keeps the elements of s at even positions and puts 0 at odd
    # ones; mask(1, s) does the same with the parities swapped.
    "cases_on_bits": [("mask(0,src0)", lambda k: period_three(k) if k % 2 == 0 else 0),
                      ("mask(1,src0)", lambda k: period_three(k) if k % 2 == 1 else 0)],
}
EXTRA = {"cases_on_bits": PERIOD_THREE}
OWN_NAMES = {"src0", "src1", "src2"}

TOKEN = re.compile(r"[(),]|[^(),\s]+")


def parse_term(text):
    """A term of the plain TRS format as (name, [arguments])."""
    tokens = TOKEN.findall(text)
    position = 0

    def term():
        nonlocal position
        name = tokens[position]
        position += 1
        arguments = []
        if position < len(tokens) and tokens[position] == "(":
            position += 1
            while True:
                arguments.append(term())
                position += 1  # "," or ")"
                if tokens[position - 1] == ")":
                    break
        return (name, arguments)

    result = term()
    if position != len(tokens):
        raise ValueError(f"text after the term: {text!r}")
    return result


def parse_system(text):
    lines = text.split("\n")
    if not lines[0].startswith("(VAR ") or lines[1] != "(RULES" or lines[-2:] != [")", ""]:
        raise ValueError("not a rewriting system:\n" + text)
    variables = lines[0][len("(VAR "):-1].split()
    rules = []
    for line in lines[2:-2]:
        left, right = line.split(" -> ")
        rules.append((parse_term(left), parse_term(right)))
    return variables, rules


def identifier(name, variables):
    """A Maude identifier for a name of the system."""
    if name in variables:
        return "V" + name.upper()
    fixed = {"hd": "hd", "tl": "tl", ":": "cons", "0": "c0", "1": "c1"}
    if name in fixed:
        return fixed[name]
    if re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", name):
        return "f" + name
    return "f" + "".join(f"x{ord(c):02x}" for c in name)


def maude_term(term, variables):
    name, arguments = term
    text = identifier(name, variables)
    if arguments:
        text += "(" + ",".join(maude_term(a, variables) for a in arguments) + ")"
    return text


def module(variables, rules, extra):
    arity = {}
    eager = {}  # positions (from 1) at which some left-hand side needs a root

    def visit(term, in_lhs):
        name, arguments = term
        if name in variables:
            return
        arity[name] = len(arguments)
        eager.setdefault(name, set())
        for position, argument in enumerate(arguments, 1):
            if in_lhs and argument[0] not in variables:
                eager[name].add(position)
            visit(argument, in_lhs)

    for left, right in rules:
        visit(left, True)
        visit(right, False)
    lines = ["fmod STREAMS is", "  sort T ."]
    for name in sorted(arity):
        op = identifier(name, variables)
        if arity[name] == 0:
            lines.append(f"  op {op} : -> T .")
        else:
            strategy = " ".join(str(p) for p in sorted(eager[name])) + " 0"
            lines.append(f"  op {op} : {' '.join(['T'] * arity[name])} -> T "
                         f"[strat ({strategy.strip()})] .")
    if variables:
        lines.append("  vars " + " ".join(identifier(v, variables) for v in variables) + " : T .")
    for left, right in rules:
        lines.append(f"  eq {maude_term(left, variables)} = {maude_term(right, variables)} .")
    lines.append(extra)
    lines.append("endfm")
    return "\n".join(lines)


def observation(stream, k, variables, own):
    """hd(tl(...tl(stream)...)) with k tails, in Maude's names; the names in
    `own` are the test's own and stay as they are."""
    def translate(term):
        name, arguments = term
        text = name if name in own else identifier(name, variables)
        if arguments:
            text += "(" + ",".join(translate(a) for a in arguments) + ")"
        return text
    return "hd(" + "tl(" * k + translate(parse_term(stream)) + ")" * k + ")"


def main():
    if len(sys.argv) != 3:
        print("usage: maude_streams.py PROGRAM EXAMPLE.spec", file=sys.stderr)
        return 2
    program, example = sys.argv[1], sys.argv[2]
    name = os.path.basename(example)[:-len(".spec")]
    if name not in STREAMS:
        print(f"{name}: no mathematical definition is known for this example")
        return 1
    maude = shutil.which("maude")
    if maude is None:
        if os.environ.get("CI") == "true":
            print("maude is not on PATH, and CI needs this test to run")
            return 1
        print("maude is not on PATH: skipped")
        return 77

    with open(example, "rb") as spec:
        run = subprocess.run([program], stdin=spec, capture_output=True, timeout=60)
    if run.returncode != 0:
        print(f"{name}: the program ended with status {run.returncode}")
        return 1
    variables, rules = parse_system(run.stdout.decode("latin-1"))
    text = module(variables, rules, EXTRA.get(name, ""))
    commands = []
    for stream, _ in STREAMS[name]:
        commands += [f"red {observation(stream, k, variables, OWN_NAMES)} ."
                     for k in range(ELEMENTS)]

    with tempfile.TemporaryDirectory(prefix="stream2trs-maude-") as tmp:
        path = os.path.join(tmp, "streams.maude")
        with open(path, "w") as f:
            f.write(text + "\n" + "\n".join(commands) + "\nquit\n")
        answer = subprocess.run([maude, "-no-banner", "-no-advise", "-no-wrap", path],
                                capture_output=True, text=True, timeout=600)
    results = re.findall(r"^result T: (\S+)$", answer.stdout, re.MULTILINE)
    if answer.returncode != 0 or len(results) != len(commands):
        print(f"{name}: maude gave {len(results)} results for {len(commands)} reductions "
              f"(status {answer.returncode})\n{answer.stdout[-2000:]}{answer.stderr[-2000:]}")
        return 1

    failures = []
    for index, (stream, element) in enumerate(STREAMS[name]):
        got = results[index * ELEMENTS:(index + 1) * ELEMENTS]
        want = ["c1" if element(k) else "c0" for k in range(ELEMENTS)]
        if got != want:
            first = next(k for k in range(ELEMENTS) if got[k] != want[k])
            failures.append(f"{stream}: element {first} is {got[first]}, expected {want[first]}"
                            f"\n  got:      {' '.join(g[1] for g in got)}"
                            f"\n  expected: {' '.join(w[1] for w in want)}")
    for failure in failures:
        print(f"{name}: {failure}")
    if failures:
        return 1
    print(f"{name}: the first {ELEMENTS} elements of "
          f"{', '.join(s for s, _ in STREAMS[name])} agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
