#!/usr/bin/env python3
"""Runs one end-to-end case: feeds CASE.in to the program on standard input
and compares standard output byte for byte with CASE.out, standard error with
CASE.err (empty when there is none) and the exit status with CASE.code (0
when there is none).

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
    parser.add_argument("program")
    parser.add_argument("case")
    args = parser.parse_args()

    with open(args.case + args.input_suffix, "rb") as stdin:
        run = subprocess.run([args.program], stdin=stdin, capture_output=True, timeout=60)

    expected_out = read_bytes(args.case + args.output_suffix, b"")
    expected_err = read_bytes(args.case + ".err", b"")
    expected_code = int(read_bytes(args.case + ".code", b"0").strip() or b"0")

    failures = []
    if run.returncode != expected_code:
        failures.append(f"exit status {run.returncode}, expected {expected_code}")
    if run.stdout != expected_out:
        failures.append(f"standard output\n  got:      {run.stdout!r}\n  expected: {expected_out!r}")
    if not stderr_pattern(expected_err, args.program).match(run.stderr):
        failures.append(f"standard error\n  got:      {run.stderr!r}\n  expected: {expected_err!r}")
    if failures:
        print(f"{os.path.basename(args.case)}: " + "\n".join(failures))
        return 1
    print(f"{os.path.basename(args.case)}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
