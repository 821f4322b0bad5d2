#!/usr/bin/env python3
"""Checks the manual page: groff renders it without a single warning, and the
rendered text holds every message the program can print and every code of a
fatal stop, so that each is explained where a user looks it up.

Usage: manual_page.py PAGE"""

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


def main():
    if len(sys.argv) != 2 or not os.path.isfile(sys.argv[1]):
        print("usage: manual_page.py PAGE", file=sys.stderr)
        return 2
    page = sys.argv[1]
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
    for message in MESSAGES:
        if message not in text:
            failures.append(f"the rendered page lacks the message {message!r}")
    for code in CODES:
        if not re.search(r"\b" + code + r"\b", text):
            failures.append(f"the rendered page lacks the code {code}")

    for failure in failures:
        print(failure)
    print("manual page: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
