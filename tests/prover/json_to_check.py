#!/usr/bin/env python3
"""Checks trsprove --json-to FILE, which a case file cannot: the text on
standard output is what trsprove prints without the option, and FILE, made
new or cut to nothing first, holds exactly what --json prints for the same
input. A refused input leaves FILE as it was; a FILE that cannot be written
gets one line and status 2 with nothing on standard output; and standard
output that cannot be written leaves FILE whole.

Usage: json_to_check.py TRSPROVE CASES

CASES is the folder of trsprove's cases; the systems below are taken from
it, each with an answer that does not hang on the time left (YES or NO)."""

import errno
import os
import subprocess
import sys
import tempfile

SYSTEMS = ["addition_by_the_subterm_criterion", "two_rules_loop", "variable_only_on_the_right_loops",
           "name_with_two_arities_is_two_symbols"]
VERDICT = b"no equation for symbol g\n"
OLD = b"what was there before, longer than any answer below " * 2000


def run(program, arguments, stdin=None, stdout=subprocess.PIPE):
    return subprocess.run([program] + arguments, input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def prepare(path, old):
    """No file at path when old is None, else a file holding old."""
    if old is None:
        if os.path.exists(path):
            os.remove(path)
    else:
        write(path, old)


def main():
    if len(sys.argv) != 3:
        print("usage: json_to_check.py TRSPROVE CASES", file=sys.stderr)
        return 2
    program, cases = sys.argv[1:]
    failures = []

    def expect(what, condition):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        answer = os.path.join(folder, "answer.json")
        for name in SYSTEMS:
            system = os.path.join(cases, name + ".in")
            text = run(program, [system])
            json = run(program, ["--json", system])
            expect(f"{name}: trsprove and trsprove --json answer",
                   text.returncode == 0 and json.returncode == 0 and json.stdout.startswith(b"{"))
            # From the file named and from standard input; a new file and
            # one that held more than the answer.
            for how, arguments, stdin in (("a file", [system], None), ("standard input", [], read(system))):
                for old in (None, OLD):
                    prepare(answer, old)
                    label = f"{name} from {how}, {'a new file' if old is None else 'a file cut first'}"
                    both = run(program, ["--json-to", answer] + arguments, stdin)
                    expect(f"{label}: status {both.returncode}, standard error {both.stderr!r}",
                           both.returncode == 0 and both.stderr == b"")
                    expect(f"{label}: the text differs from trsprove's", both.stdout == text.stdout)
                    expect(f"{label}: the file differs from what --json prints",
                           os.path.exists(answer) and read(answer) == json.stdout)

        # A refused input: the file is neither made nor changed.
        for old in (None, OLD):
            prepare(answer, old)
            refused = run(program, ["--json-to", answer], VERDICT)
            expect(f"stream2trs's verdict: status {refused.returncode}, output {refused.stdout!r}",
                   refused.returncode == 1 and refused.stdout == b"")
            if old is None:
                expect("stream2trs's verdict: the file was made", not os.path.exists(answer))
            else:
                expect("stream2trs's verdict: the file was changed", read(answer) == old)

        system = os.path.join(cases, SYSTEMS[0] + ".in")
        json = run(program, ["--json", system]).stdout
        # A file on a full device: one line, status 2, no text.
        if os.path.exists("/dev/full"):
            full = run(program, ["--json-to", "/dev/full", system])
            line = f"trsprove: cannot write /dev/full: {os.strerror(errno.ENOSPC)}\n".encode()
            expect(f"a full file: status {full.returncode}, output {full.stdout!r}, error {full.stderr!r}",
                   full.returncode == 2 and full.stdout == b"" and full.stderr == line)
            # Standard output full: the file is whole all the same.
            with open("/dev/full", "wb") as device:
                cut = run(program, ["--json-to", answer, system], stdout=device)
            line = f"trsprove: cannot write standard output: {os.strerror(errno.ENOSPC)}\n".encode()
            expect(f"a full standard output: status {cut.returncode}, error {cut.stderr!r}",
                   cut.returncode == 2 and cut.stderr == line)
            expect("a full standard output: the file is not whole", read(answer) == json)
        # A folder in place of the file.
        directory = run(program, ["--json-to", folder, system])
        line = f"trsprove: cannot write {folder}: {os.strerror(errno.EISDIR)}\n".encode()
        expect(f"a folder: status {directory.returncode}, output {directory.stdout!r}, error {directory.stderr!r}",
               directory.returncode == 2 and directory.stdout == b"" and directory.stderr == line)

    for failure in failures:
        print(failure)
    print("trsprove --json-to: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
