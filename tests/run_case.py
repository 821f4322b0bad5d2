#!/usr/bin/env python3
"""Runs one end-to-end case: feeds CASE.in to the program on standard input
and compares standard output byte for byte with CASE.out, standard error with
CASE.err (empty when there is none) and the exit status with CASE.code (0
when there is none), with the arguments of CASE.args, one a line (none
when there is none). The input is given twice, once as the file itself
and once through a pipe, and both runs must give the same outcome. With
--explain, the program runs with that option first, and once more without
it, which must print the same standard output.

In CASE.err, {program} stands for the program path as invoked and {location}
for the code location of a fatal stop, any lower-case hexadecimal number
without leading zeros."""

import argparse
import os
import re
import subprocess
import sys


def read_bytes(path, default):
    if not os.path.exists(path):
        return default
    with open(path, "rb") as f:
        return f.read()


def stderr_pattern(template, program):
    parts = re.split(rb"(\{program\}|\{location\})", template)
    pattern = b""
    for part in parts:
        if part == b"{program}":
            pattern += re.escape(program.encode())
        elif part == b"{location}":
            pattern += rb"(0|[1-9a-f][0-9a-f]*)"
        else:
            pattern += re.escape(part)
    return re.compile(pattern + rb"\Z", re.DOTALL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--input-suffix", default=".in")
    parser.add_argument("--output-suffix", default=".out")
    parser.add_argument("--explain", action="store_true",
                        help="run with --explain, and once more without it, which must print the "
                             "same standard output with the status 0 (42 for a fatal stop)")
    parser.add_argument("program")
    parser.add_argument("case")
    args = parser.parse_args()

    input_path = args.case + args.input_suffix
    expected_out = read_bytes(args.case + args.output_suffix, b"")
    expected_err = read_bytes(args.case + ".err", b"")
    expected_code = int(read_bytes(args.case + ".code", b"0").strip() or b"0")

    arguments = read_bytes(args.case + ".args", b"").decode().splitlines()
    plain_arguments = list(arguments)
    if args.explain:
        arguments = ["--explain"] + arguments
    with open(input_path, "rb") as stdin:
        through_file = subprocess.run([args.program] + arguments, stdin=stdin,
                                      capture_output=True, timeout=60)
    through_pipe = subprocess.run([args.program] + arguments, input=read_bytes(input_path, b""),
                                  capture_output=True, timeout=60)

    failures = []
    for how, run in (("from the file", through_file), ("through a pipe", through_pipe)):
        if run.returncode != expected_code:
            failures.append(f"{how}: exit status {run.returncode}, expected {expected_code}")
        if run.stdout != expected_out:
            failures.append(f"{how}: standard output\n  got:      {run.stdout!r}\n"
                            f"  expected: {expected_out!r}")
        if not stderr_pattern(expected_err, args.program).match(run.stderr):
            failures.append(f"{how}: standard error\n  got:      {run.stderr!r}\n"
                            f"  expected: {expected_err!r}")
    if args.explain:
        plain = subprocess.run([args.program] + plain_arguments, input=read_bytes(input_path, b""),
                               capture_output=True, timeout=60)
        plain_code = 42 if expected_code == 42 else 0
        if plain.returncode != plain_code or plain.stdout != expected_out:
            failures.append(f"without --explain: exit status {plain.returncode} (expected {plain_code}), "
                            f"standard output {plain.stdout!r}")
    if failures:
        print(f"{os.path.basename(args.case)}: " + "\n".join(failures))
        return 1
    print(f"{os.path.basename(args.case)}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
