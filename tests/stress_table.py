#!/usr/bin/env python3
"""Runs stream2trs on large inputs built at the edges of its capacities (the
line table, the symbol table, the line length, the nesting a line allows)
and compares standard output and standard error byte for byte.

Usage: stress_table.py PROGRAM

Each row builds its input and its expected output from the same small
pieces, so the expected text is written out here and never taken from the
program.  The exit status is 0 when every row passed and 1 otherwise."""

import dataclasses
import os
import re
import subprocess
import sys
import tempfile
from typing import Optional

LINE_BYTES = 255
MAX_LINES = 100
MAX_USER_SYMBOLS = 91  # the symbol table holds 100, nine of them predefined
FIXED_END = b"hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n"
RANGE_STOP = ("value out of range", 300)


@dataclasses.dataclass
class Row:
    name: str
    input: bytes
    expected_stdout: bytes
    stop: Optional[tuple] = None  # (message, code) of the expected fatal stop


def system(rules):
    """The rewriting system with header (VAR xs x) and the given rule pairs."""
    return b"(VAR xs x)\n(RULES\n" + b"".join(r + b"\n" for r in rules) + FIXED_END


def full_lines():
    """100 equations, each exactly 255 bytes: 50 symbols a00..a49, each
    defined by cases on 0 and 1, whose right-hand side puts two constants in
    front of a chain of 33 calls of the next symbol."""
    lines, rules = [], []
    for i in range(MAX_LINES):
        symbol, case = i // 2, i % 2
        callee = b"a%02d(%d," % ((symbol + 1) % 50, 1 - case)
        chain = callee * 33 + b"xs" + b")" * 33
        lhs = b"a%02d(%d,xs)" % (symbol, case)
        line = lhs + b" = :(1,:(0," + chain + b"))"
        assert len(line) == LINE_BYTES, len(line)
        lines.append(line + b"\n")
        rules += [b"hd(" + lhs + b") -> 1", b"tl(" + lhs + b") -> :(0," + chain + b")"]
    return b"".join(lines) + b"*\n", system(rules)


def user_symbols(count):
    """`count` constants s00, s01, ..., each the stream of zeros."""
    names = [b"s%02d" % i for i in range(count)]
    spec = b"".join(n + b" = :(0," + n + b")\n" for n in names) + b"*\n"
    rules = []
    for n in names:
        rules += [b"hd(" + n + b") -> 0", b"tl(" + n + b") -> " + n]
    return spec, system(rules)


def deepest_term(call):
    """f = call(call(...call(f)...)) as deep as 255 bytes allow, where `call`
    opens a unary symbol defined as the identity: g( gives 84 levels, and the
    empty name, which costs only its parentheses, the deepest a line allows,
    126."""
    depth = (LINE_BYTES - len(b"f=") - len(b"f")) // (len(call) + 1)
    rhs = call * depth + b"f" + b")" * depth
    line = b"f=" + rhs
    assert len(line) == LINE_BYTES
    callee = call + b"xs)"
    spec = line + b"\n" + callee + b"=xs\n*\n"
    return spec, system([b"hd(f) -> hd(" + rhs + b")", b"tl(f) -> tl(" + rhs + b")",
                         b"hd(" + callee + b") -> hd(xs)", b"tl(" + callee + b") -> tl(xs)"])


def megabyte_line():
    """An equation padded with blanks to 255 bytes and followed, on the same
    line, by a megabyte of bytes that would break it if any were kept."""
    equation = b"f(xs) = :(0,f(xs))".ljust(LINE_BYTES)
    junk = (b"g(,=*\0\xff" * (1 << 20))[: 1 << 20]
    spec = equation + junk + b"\n*\n"
    return spec, system([b"hd(f(xs)) -> 0", b"tl(f(xs)) -> f(xs)"])


def rows():
    full_spec, full_out = full_lines()
    symbols_spec, symbols_out = user_symbols(MAX_USER_SYMBOLS)
    one_too_many_spec, _ = user_symbols(MAX_USER_SYMBOLS + 1)
    letters_spec, letters_out = deepest_term(b"g(")
    deep_spec, deep_out = deepest_term(b"(")
    mb_spec, mb_out = megabyte_line()
    return [
        Row("hundred_equations_of_255_bytes", full_spec, full_out),
        Row("ninety_one_user_symbols", symbols_spec, symbols_out),
        Row("ninety_second_user_symbol_is_range_stop", one_too_many_spec, b"", RANGE_STOP),
        Row("deepest_term_of_one_letter_names", letters_spec, letters_out),
        Row("deepest_term_a_line_allows", deep_spec, deep_out),
        Row("megabyte_line_keeps_its_first_255_bytes", mb_spec, mb_out),
        Row("ten_thousand_lines_with_terminator_last",
            b"f(xs) = xs\n" * 9999 + b"*\n", b"", RANGE_STOP),
    ]


def run_row(program, row):
    failures = []
    with tempfile.TemporaryFile() as stdin:
        stdin.write(row.input)
        stdin.seek(0)
        run = subprocess.run([program], stdin=stdin, capture_output=True, timeout=120)
    status = 42 if row.stop else 0
    if run.returncode != status:
        failures.append(f"exit status {run.returncode}, expected {status}")
    if run.stdout != row.expected_stdout:
        failures.append(first_difference("standard output", run.stdout, row.expected_stdout))
    if row.stop:
        message, code = row.stop
        pattern = (re.escape(f"{program}: {message} (error #{code} at ".encode())
                   + rb"(?:0|[1-9a-f][0-9a-f]*)\)\n\Z")
        if not re.match(pattern, run.stderr):
            failures.append(f"standard error {run.stderr!r}")
    elif run.stderr:
        failures.append(f"standard error {run.stderr!r}, expected none")
    return failures


def first_difference(what, got, expected):
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
              min(len(got), len(expected)))
    return (f"{what} differs at byte {at} (got {len(got)} bytes, expected {len(expected)})\n"
            f"    got:      {got[max(0, at - 40):at + 40]!r}\n"
            f"    expected: {expected[max(0, at - 40):at + 40]!r}")


def main():
    if len(sys.argv) != 2:
        print("usage: stress_table.py PROGRAM", file=sys.stderr)
        return 2
    program = sys.argv[1]
    failed = 0
    for row in rows():
        failures = run_row(program, row)
        if failures:
            failed += 1
            print(f"{row.name}: FAILED\n  " + "\n  ".join(failures))
        else:
            print(f"{row.name}: ok")
    print(f"{len(rows()) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
