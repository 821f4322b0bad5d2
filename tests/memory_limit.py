#!/usr/bin/env python3
"""Runs stream2trs under a range of address-space limits, from too small for
the program to start up to enough, and checks how every run ends: with its
whole output and status, or, when the system refuses it memory, with what it
wrote so far, the one line "stream2trs: not enough memory" and status 2,
never with an abort. A limit too small for the program to start ends it
before it runs (by SIGSEGV, or the C library's own start-up error and
status 127), and is passed over. At least one limit
must reach the line, or the sweep has not tried the case at all.

Usage: memory_limit.py PROGRAM   (a build without the sanitizers, which
cannot run under an address-space limit)"""

import resource
import subprocess
import sys

KIB = 1024
LIMITS = range(512 * KIB, 4096 * KIB, 16 * KIB)
MEMORY_LINE = b"stream2trs: not enough memory\n"
# One accepted and one rejected specification, each with and without
# --explain, whose findings take more memory than the conversion.
RUNS = [
    (b"f(:(x,xs)) = :(x,g(xs))\ng(xs) = f(xs)\n*\n", []),
    (b"f(:(x,xs)) = :(x,g(xs))\ng(xs) = f(xs)\n*\n", ["--explain"]),
    (b"f(:(x,xs)) = :(x,h(xs))\nf(xs) = k(xs, ys)\n*\n", []),
    (b"f(:(x,xs)) = :(x,h(xs))\nf(xs) = k(xs, ys)\n*\n", ["--explain"]),
]


def run(program, data, arguments, limit):
    def setup():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return subprocess.run([program, *arguments], input=data, capture_output=True,
                          preexec_fn=setup, timeout=60)


def main():
    if len(sys.argv) != 2:
        print("usage: memory_limit.py PROGRAM", file=sys.stderr)
        return 2
    program = sys.argv[1]
    failures = []
    refused = 0
    for data, arguments in RUNS:
        whole = subprocess.run([program, *arguments], input=data, capture_output=True, timeout=60)
        for limit in LIMITS:
            got = run(program, data, arguments, limit)
            label = f"{' '.join(arguments) or 'plain'} under {limit // KIB} KiB"
            if got.returncode == -11 or (got.returncode == 127 and got.stderr.startswith(b"Fatal glibc error")):
                continue
            if (got.returncode, got.stdout, got.stderr) == (whole.returncode, whole.stdout, whole.stderr):
                continue
            if got.returncode == 2 and got.stderr.endswith(MEMORY_LINE) and \
                    whole.stderr.startswith(got.stderr[:-len(MEMORY_LINE)]) and \
                    whole.stdout.startswith(got.stdout):
                refused += 1
                continue
            failures.append(f"{label}: status {got.returncode}, stdout {got.stdout[-80:]!r}, "
                            f"stderr {got.stderr[-200:]!r}")
    for failure in failures:
        print(failure)
    if refused == 0:
        print("no limit made the program run out of memory: the sweep tried nothing")
        return 1
    print(f"{refused} runs out of memory, each ended by the one line; {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
