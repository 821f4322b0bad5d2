#!/usr/bin/env python3
"""Runs trs2ari as a process under conditions that a case file cannot
express: files larger than it reads, which are refused by their size
before anything is read; a broken pipe under both dispositions of SIGPIPE;
and a sweep of limits of address space, under each of which a run must end
either in the whole output or in nothing on standard output and the one
line that says memory ran out.

Usage: process_check.py TRS2ARI

The files larger than 1 GiB are sparse: they take no disk. Rows that limit
the address space are run without the limit when the program cannot start
in it, as a program built with a sanitizer cannot, and the sweep is then
left out."""

import os
import resource
import signal
import subprocess
import sys
import tempfile

GIB = 1 << 30
MIB = 1 << 20
# Small enough that reading a file of 1 GiB runs out of it at once.
SMALL_LIMIT = 64 * MIB
OUT_OF_MEMORY = b"trs2ari: not enough memory for this input\n"
SMALL = b"(VAR x)\n(RULES f(x) -> x)\n"
SMALL_ARI = b"(format TRS)\n(fun f 1)\n(rule (f x) x)\n"


def limit(address_space):
    def set_limit():
        resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
    return set_limit


def sparse(path, size):
    with open(path, "wb") as f:
        f.truncate(size)


def size_rows(program, folder, limited):
    """(label, arguments, stdin path, offset in it, status, stderr)."""
    big = os.path.join(folder, "big.trs")
    gib = os.path.join(folder, "gib.trs")
    sparse(big, GIB + 1)
    sparse(gib, GIB)
    too_large = b" is larger than 1 GiB, more than trs2ari reads\n"
    rows = [
        ("a file of 1 GiB and a byte", [big], None, 0, 2, b"trs2ari: " + big.encode() + too_large),
        ("the same as standard input", [], big, 0, 2, b"trs2ari: standard input" + too_large),
        ("the same through -", ["-"], big, 0, 2, b"trs2ari: standard input" + too_large),
    ]
    if limited:
        # Not refused by size: read, and more than the limit allows.
        rows += [
            ("a file of just 1 GiB is read", [gib], None, 0, 2, OUT_OF_MEMORY),
            ("standard input with 1 GiB left after its first byte is read", [], big, 1, 2, OUT_OF_MEMORY),
        ]
    return rows


def run_size_rows(program, limited, failures):
    with tempfile.TemporaryDirectory(prefix="trs2ari-size-") as folder:
        for label, arguments, stdin_path, offset, status, stderr in size_rows(program, folder, limited):
            stdin = subprocess.DEVNULL
            if stdin_path:
                stdin = open(stdin_path, "rb")
                stdin.seek(offset)
            try:
                run = subprocess.run([program, *arguments], stdin=stdin, capture_output=True, timeout=60,
                                     preexec_fn=limit(SMALL_LIMIT) if limited else None)
            finally:
                if stdin_path:
                    stdin.close()
            if (run.returncode, run.stdout, run.stderr) != (status, b"", stderr):
                failures.append(f"{label}: status {run.returncode}, {run.stdout[:80]!r}, {run.stderr!r}")


def run_pipe_rows(program, failures):
    """A reader that is gone: SIGPIPE ends the program, or, ignored, the
    write fails and says so."""
    many = b"(RULES\n" + b"".join(b"f%d -> g\n" % i for i in range(50000)) + b")\n"
    for label, ignored in (("a broken pipe", False), ("a broken pipe, SIGPIPE ignored", True)):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            run = subprocess.run(
                [program], input=many, stdout=write_end, stderr=subprocess.PIPE, timeout=60,
                preexec_fn=(lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)) if ignored else None)
        finally:
            os.close(write_end)
        expected = ((2, f"trs2ari: cannot write standard output: {os.strerror(32)}\n".encode()) if ignored
                    else (-signal.SIGPIPE, b""))
        if (run.returncode, run.stderr) != expected:
            failures.append(f"{label}: status {run.returncode}, {run.stderr!r}")


def run_memory_sweep(program, failures):
    """Renamed names of 1 and 4 MB, whose comment lines are four times their
    size: whatever the limit, the output is whole or empty."""
    plain = b"(RULES f(" + b"\xe9" * MIB + b"," + b"\xea" * (4 * MIB) + b") -> a)\n"
    whole = subprocess.run([program], input=plain, capture_output=True, timeout=60)
    if whole.returncode != 0:
        failures.append(f"the sweep's system: status {whole.returncode}, {whole.stderr!r}")
        return
    outcomes = set()
    for address_space in range(8 * MIB, 512 * MIB, 2 * MIB):
        run = subprocess.run([program], input=plain, capture_output=True, timeout=60,
                             preexec_fn=limit(address_space))
        if (run.returncode, run.stdout, run.stderr) == (0, whole.stdout, b""):
            outcomes.add("whole")
            break
        outcomes.add("none")
        if (run.returncode, run.stdout, run.stderr) != (2, b"", OUT_OF_MEMORY):
            failures.append(f"under {address_space // MIB} MiB: status {run.returncode}, "
                            f"{len(run.stdout)} bytes out, {run.stderr[:200]!r}")
    if outcomes != {"whole", "none"}:
        failures.append(f"the sweep never crossed from running out to the whole output: {sorted(outcomes)}")


def main():
    if len(sys.argv) != 2:
        print("usage: process_check.py TRS2ARI", file=sys.stderr)
        return 2
    program = sys.argv[1]
    failures = []
    probe = subprocess.run([program], input=SMALL, capture_output=True, preexec_fn=limit(SMALL_LIMIT))
    limited = probe.returncode == 0 and probe.stdout == SMALL_ARI
    if not limited:
        print("trs2ari cannot run in 64 MiB of address space: no limits, and no sweep")
    run_size_rows(program, limited, failures)
    run_pipe_rows(program, failures)
    if limited:
        run_memory_sweep(program, failures)
    for failure in failures:
        print(failure)
    print("trs2ari processes: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
