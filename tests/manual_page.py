#!/usr/bin/env python3
"""Checks a manual page: groff renders it without a single warning, and the
rendered text holds the texts a user looks up there. For stream2trs those
are every message the program can print and every code of a fatal stop;
for trs2ari its options, the lines it writes and its diagnostics.

Usage: manual_page.py PAGE [stream2trs|trs2ari]"""

import os
import re
import subprocess
import sys

# The program's own texts, as it prints them (a symbol's name follows some).
MESSAGES = [
    "syntax error",
    "no equation for symbol",
    "too many equations for symbol",
    "wrong equations for symbol",
    "equations for symbol",
    "not exhaustive",
    "type error",
    "wrong rule for",
    "variable in rhs not occurring in lhs",
    "variable occurring more than once in lhs",
    "value out of range",
    "attempt to read past end of Input",
    "error when reading from Input",
    "error when writing to Output",
    "cannot write all the data to Output",
]
CODES = ["300", "454", "464", "466", "467"]
TRS2ARI_TEXTS = ["--help", "--version", "(format TRS)", "(fun", "(rule", "trs2ari:",
                 "symbol used with two arities", "variable applied to arguments"]


def main():
    if len(sys.argv) not in (2, 3) or not os.path.isfile(sys.argv[1]):
        print("usage: manual_page.py PAGE [stream2trs|trs2ari]", file=sys.stderr)
        return 2
    page = sys.argv[1]
    program = sys.argv[2] if len(sys.argv) == 3 else "stream2trs"
    if program not in ("stream2trs", "trs2ari"):
        print(f"manual_page.py: no texts known for {program}", file=sys.stderr)
        return 2
    texts, codes = (MESSAGES, CODES) if program == "stream2trs" else (TRS2ARI_TEXTS, [])
    failures = []

    check = subprocess.run(["groff", "-man", "-ww", "-z", page], capture_output=True, text=True)
    if check.returncode != 0 or check.stderr:
        failures.append(f"groff -man -ww -z: status {check.returncode}\n{check.stderr}")

    render = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", page],
                            capture_output=True, text=True)
    if render.returncode != 0:
        failures.append(f"rendering failed: {render.stderr}")
    # Lines are filled and adjusted, so a text may be broken or spaced out.
    text = re.sub(r"\s+", " ", render.stdout)
    for message in texts:
        if message not in text:
            failures.append(f"the rendered page lacks the text {message!r}")
    for code in codes:
        if not re.search(r"\b" + code + r"\b", text):
            failures.append(f"the rendered page lacks the code {code}")

    for failure in failures:
        print(failure)
    print("manual page: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
