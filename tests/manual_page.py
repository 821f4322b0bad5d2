#!/usr/bin/env python3
"""Checks a manual page: groff renders it, tables too, without a single
warning, and the rendered text holds every text of the program that a user
looks up there, whole, as the program prints it. For stream2trs those are its options, every
diagnostic and every fatal stop with its code; for trs2ari its options, the
lines it writes and every message it can print.

A word in capitals from PLACEHOLDERS stands for the page's placeholder of
that name, which the page sets in italics: "wrong rule for NAME" must be
rendered as "wrong rule for " and then an italic "name". Everything else
must stand in the page as it is, in roman or bold, so that each text can be
missing on its own.

Usage: manual_page.py PAGE [stream2trs|trs2ari|trsprove|welldefined]"""

import os
import re
import subprocess
import sys

PLACEHOLDERS = ["NAME", "PROGRAM", "MESSAGE", "CODE", "LOCATION", "LINE", "COLUMN", "WHAT",
                "WANTED", "TOKEN", "N", "M", "BYTE", "HH", "ARGUMENT", "FILE", "ERROR",
                "ARITY", "LHS", "RHS", "ORIGINAL", "NEW", "VERDICT", "TEXT"]

TEXTS = {
    "stream2trs": [
        "--help",
        "--version",
        "syntax error",
        "no equation for symbol NAME",
        "too many equations for symbol NAME",
        "wrong equations for symbol NAME",
        "equations for symbol NAME not exhaustive",
        "type error",
        "wrong rule for NAME",
        "variable in rhs not occurring in lhs",
        "variable occurring more than once in lhs",
        "--explain",
        "unknown option ARGUMENT (try --help)",
        "one file at most (try --help)",
        "the file name is empty",
        "stream2trs: not enough memory",
        "FILE:LINE:COLUMN: error: TEXT",
        "FILE:LINE:COLUMN: warning: TEXT",
        "FILE:LINE:COLUMN: note: TEXT",
        # The note by which a reader of the findings knows the warnings
        # that put a specification outside what termination shows.
        "so a proof that the printed rules terminate does not show that the specification is well-defined",
        "PROGRAM: MESSAGE (error #CODE at LOCATION)",
        "value out of range (error #300)",
        "attempt to read past end of Input (error #454)",
        "error when reading from Input (error #464)",
        "error when writing to Output (error #466)",
        "cannot write all the data to Output (error #467)",
    ],
    "trs2ari": [
        "--help",
        "--version",
        "(format TRS)",
        "(fun NAME ARITY)",
        "(rule LHS RHS)",
        '; renamed ":" to cons',
        '; renamed "ORIGINAL" to NEW',
        # What the input can be faulted for, after "trs2ari: LINE:COLUMN: ".
        "trs2ari: LINE:COLUMN: WHAT",
        'expected WANTED, found "TOKEN"',
        "expected WANTED, found the end",
        "the comment is not closed",
        "terms nest deeper than 1000 levels",
        "the input holds no (RULES ...) section",
        "symbol NAME has N arguments here but M at LINE:COLUMN",
        "variable NAME is applied to arguments",
        "the left-hand side is a variable",
        "variable NAME of the right-hand side is not in the left-hand side",
        "this is stream2trs's verdict, not a rewriting system: VERDICT",
        # Usage errors and files, after "trs2ari: ".
        "unknown option ARGUMENT (try --help)",
        "one file at most (try --help)",
        "the file name is empty",
        "cannot read FILE: ERROR",
        "cannot write standard output: ERROR",
        "FILE is larger than 1 GiB, more than trs2ari reads",
        "not enough memory for this input",
        " (LINE:COLUMN holds a carriage return, which is read as part of a name)",
        " (the arrow at LINE:COLUMN ends its line: if that right-hand side is the empty name, the "
        "plain format cannot write it)",
        "; NAME() may be NAME of the empty name, which the plain format cannot tell from the "
        "constant NAME, so ARI cannot be written",
    ],
    "trsprove": [
        "--help",
        "--version",
        "--time-limit",
        "--json",
        "--json-to",
        "YES",
        "NO",
        "MAYBE",
        "The rules are orthogonal: left-linear, and no two overlap.",
        "Whether the rules are orthogonal was not decided.",
        "trsprove: LINE:COLUMN: WHAT",
        "(NAME ...) is not handled: the prover reads only VAR, RULES and COMMENT, for "
        "termination under full rewriting",
        "conditional rules are not handled",
        "variable NAME is applied to arguments",
        "the empty name is not handled",
        "this is stream2trs's verdict, not a rewriting system: VERDICT",
        "unknown option ARGUMENT (try --help)",
        "--time-limit needs a number of seconds (try --help)",
        "--json-to needs a file name (try --help)",
        "--json and --json-to do not go together (try --help)",
        "the time limit ARGUMENT is not a whole number of seconds from 1 to 86400",
        "one file at most (try --help)",
        "the file name is empty",
        "cannot read FILE: ERROR",
        "cannot write FILE: ERROR",
        "FILE is larger than 1 GiB, more than trsprove reads",
        "not enough memory for this input",
        "cannot write standard output: ERROR",
    ],
    "welldefined": [
        "--help",
        "--version",
        "--time-limit",
        "--json",
        "--json-to",
        "WELL-DEFINED",
        "ILL-DEFINED",
        "UNDECIDED",
        "element 1 of \"s\" needs itself",
        "stream2trs rejects the specification: VERDICT",
        "unknown option ARGUMENT (try --help)",
        "one file at most (try --help)",
        "the file name is empty",
        "--time-limit needs a number of seconds (try --help)",
        "the time limit ARGUMENT is not a whole number of seconds from 1 to 86400",
        "--json-to needs a file name (try --help)",
        "--json and --json-to do not go together (try --help)",
        "cannot read FILE: ERROR",
        "cannot write FILE: ERROR",
        "cannot write standard output: ERROR",
        "not enough memory for this input",
    ],
}


def as_rendered(template):
    """The template as the marked rendering shows it: each placeholder as
    <placeholder> in lower case. A placeholder is a word of its own, or the
    digits of a hexadecimal number after "0x"."""
    pattern = r"(?:(?<![A-Za-z])|(?<=0x))(" + "|".join(PLACEHOLDERS) + r")(?![A-Za-z])"
    return re.sub(pattern, lambda m: "<" + m.group(1).lower() + ">", template)


def marked_text(page):
    """The page rendered as plain text, italic runs written <like this>,
    without hyphenation and with every run of white space one blank."""
    render = subprocess.run(["groff", "-t", "-man", "-rHY=0", "-Tascii", "-P-c", "-P-b", "-P-o", page],
                            capture_output=True)
    if render.returncode != 0:
        return None, render.stderr.decode(errors="replace")
    text = render.stdout.decode("ascii", errors="replace")
    # grotty underlines an italic character as "_", backspace, the character.
    text = re.sub(r"(?:_\x08[^\x08])+", lambda m: "<" + m.group(0)[2::3] + ">", text)
    text = re.sub(r".\x08", "", text)
    return re.sub(r"\s+", " ", text), None


def main():
    if len(sys.argv) not in (2, 3) or not os.path.isfile(sys.argv[1]):
        print("usage: manual_page.py PAGE [stream2trs|trs2ari|trsprove|welldefined]", file=sys.stderr)
        return 2
    page = sys.argv[1]
    program = sys.argv[2] if len(sys.argv) == 3 else "stream2trs"
    if program not in TEXTS:
        print(f"manual_page.py: no texts known for {program}", file=sys.stderr)
        return 2
    failures = []

    check = subprocess.run(["groff", "-t", "-man", "-ww", "-z", page], capture_output=True, text=True)
    if check.returncode != 0 or check.stderr:
        failures.append(f"groff -t -man -ww -z: status {check.returncode}\n{check.stderr}")

    text, problem = marked_text(page)
    if text is None:
        failures.append(f"rendering failed: {problem}")
    else:
        for template in TEXTS[program]:
            if as_rendered(template) not in text:
                failures.append(f"the rendered page lacks {template!r}, "
                                f"as {as_rendered(template)!r}")

    for failure in failures:
        print(failure)
    print("manual page: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
