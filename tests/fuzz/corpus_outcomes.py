#!/usr/bin/env python3
"""Checks that the committed fuzz seeds reach every outcome that input can
cause, and nothing else: each diagnostic message, each pair of diagnostics
that can occur together, a rewriting system, and each fatal stop that bytes
on standard input can bring about (the range stop and the end-of-input stop).

Usage: corpus_outcomes.py PROGRAM CORPUS_DIR

Every seed is run through the program as a process and the outcome of each
is named from its output. The check fails when an outcome is missing, and
when a seed ends in any outcome outside that set: a line that is no
diagnostic, a malformed stop line, another stop, another exit status or a
death by a signal."""

import os
import re
import signal
import subprocess
import sys

NAMED = [
    ("wrong rule", re.compile(rb"wrong rule for [^ ]*")),
    ("no equation", re.compile(rb"no equation for symbol [^ ]*")),
    ("too many equations", re.compile(rb"too many equations for symbol [^ ]*")),
    ("wrong equations", re.compile(rb"wrong equations for symbol [^ ]*")),
    ("not exhaustive", re.compile(rb"equations for symbol [^ ]* not exhaustive")),
]
FIXED = {
    b"syntax error": "syntax error",
    b"type error": "type error",
    b"variable in rhs not occurring in lhs": "rhs variable",
    b"variable occurring more than once in lhs": "repeated variable",
}
# The outcomes input can cause, each of which some seed must reach.
REQUIRED = {name for name, _ in NAMED} | set(FIXED.values()) | {
    "rhs variable + repeated variable",
    "too many equations + too many equations",
    "too many equations + wrong equations",
    "rewriting system",
    "stop 300",
    "stop 454",
}
STOP = re.compile(rb"[^\n]*?: ([^\n]*) \(error #(\d+) at (?:0|[1-9a-f][0-9a-f]*)\)\n\Z")
# The message that goes with each stop input can cause.
STOP_MESSAGES = {
    b"300": b"value out of range",
    b"454": b"attempt to read past end of Input",
}


def line_kind(line):
    if line in FIXED:
        return FIXED[line]
    for name, pattern in NAMED:
        if pattern.fullmatch(line):
            return name
    return "unknown line " + repr(line[:60])


def outcome(program, seed):
    with open(seed, "rb") as f:
        run = subprocess.run([program], stdin=f, capture_output=True, timeout=60)
    if run.returncode < 0:
        return "signal " + signal.Signals(-run.returncode).name
    if run.returncode == 42:
        match = STOP.match(run.stderr)
        if not match or STOP_MESSAGES.get(match.group(2)) != match.group(1):
            return "bad stop " + repr(run.stderr)
        # Either stop comes before anything is written.
        after = " after output" if run.stdout else ""
        return "stop " + match.group(2).decode() + after
    if run.returncode != 0:
        return f"exit {run.returncode}"
    if run.stderr:
        return "standard error " + repr(run.stderr)
    lines = run.stdout.split(b"\n")[:-1]
    if lines and lines[0].startswith(b"(VAR") and lines[-1] == b")":
        return "rewriting system"
    return " + ".join(line_kind(line) for line in lines)


def main():
    if len(sys.argv) != 3:
        print("usage: corpus_outcomes.py PROGRAM CORPUS_DIR", file=sys.stderr)
        return 2
    program, corpus = sys.argv[1], sys.argv[2]
    if not (os.path.isfile(program) and os.access(program, os.X_OK)):
        print(f"corpus_outcomes.py: {program} is not an executable file", file=sys.stderr)
        return 2
    if not os.path.isdir(corpus):
        print(f"corpus_outcomes.py: {corpus} is not a folder", file=sys.stderr)
        return 2
    seeds = sorted(name for name in os.listdir(corpus)
                   if os.path.isfile(os.path.join(corpus, name)))
    if not seeds:
        print(f"corpus_outcomes.py: {corpus} holds no seeds", file=sys.stderr)
        return 2
    reached = {}
    for name in seeds:
        reached.setdefault(outcome(program, os.path.join(corpus, name)), []).append(name)
    for kind in sorted(reached):
        print(f"{kind}: {', '.join(reached[kind])}")
    failed = False
    unknown = set(reached) - REQUIRED
    if unknown:
        print("outside the known outcomes: " + "; ".join(
            f"{kind} ({', '.join(reached[kind])})" for kind in sorted(unknown)))
        failed = True
    missing = REQUIRED - set(reached)
    if missing:
        print("no seed reaches: " + "; ".join(sorted(missing)))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
