#!/usr/bin/env python3
"""Runs welldefined on specifications with a known answer, on every
specification of the given folders and on generated ones, and holds it to
what must never happen: an answer other than the known one, an answer
other than the productivity analysis's, a JSON answer that does not parse
or does not match the text, or an exit status other than 0 (an answer),
1 (a rejected specification) and 42 (a stop of the reading).

Every decided answer's certificate goes through check_certificate.py,
which must accept it.

Usage: agreement.py WELLDEFINED KNOWN_DIR [--also DIR]... [--generated N] SPEC_DIR...

KNOWN_DIR holds EXPECTED.tsv, a name and an answer a line; a name is looked
for in KNOWN_DIR and then in each --also folder. Files ending in .spec or
.in of each SPEC_DIR are run, and N generated specifications (default 300)."""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

ANSWERS = ("WELL-DEFINED", "ILL-DEFINED", "UNDECIDED")


def run(program, spec_bytes, json_path):
    """One run, the text on standard output and the same answer as JSON in
    `json_path`. The answer does not wait for the proof of termination,
    which is said beside it, so a short time limit serves."""
    args = [program, "--time-limit", "2", "--json-to", json_path]
    return subprocess.run(args, input=spec_bytes, capture_output=True, timeout=120)


def generated(rng):
    """A specification of a few functions, most of them accepted: each
    function's arguments are a stream or data, split on its first data
    argument now and then, and its right-hand sides are random terms of the
    right sorts over the variables its left-hand side binds."""
    names = [f"f{i}" for i in range(rng.randint(1, 4))] + [f"c{i}" for i in range(rng.randint(1, 3))]
    shapes = {}
    for name in names:
        arity = 0 if name.startswith("c") else rng.randint(1, 2)
        shapes[name] = [rng.random() < 0.35 for _ in range(arity)]  # True: a data position

    def term(depth, streams, data):
        choices = ["cons"] * 3 + ["call"] * 3 + (["var"] * 2 if streams else [])
        kind = rng.choice(choices) if depth > 0 else ("var" if streams and rng.random() < 0.5 else "const")
        if kind == "var":
            return rng.choice(streams)
        if kind == "const":
            constants = [n for n in names if not shapes[n]]
            if constants:
                return rng.choice(constants)
            kind = "cons"
        if kind == "cons":
            head = rng.choice(data + ["0", "1"])
            return f":({head},{term(depth - 1, streams, data)})"
        callee = rng.choice(names)
        if not shapes[callee]:
            return callee
        args = [rng.choice(data + ["0", "1"]) if d else term(depth - 1, streams, data) for d in shapes[callee]]
        return f"{callee}({','.join(args)})"

    lines = []
    for name in names:
        positions = shapes[name]
        split = bool(positions) and positions[0] and rng.random() < 0.6
        for case in (["0", "1"] if split else [None]):
            args, streams, data = [], [], []
            for p, is_data in enumerate(positions):
                stream_var, data_var = ("xs", "x") if p == 0 else ("ys", "y")
                if is_data:
                    if p == 0 and case is not None:
                        args.append(case)
                    else:
                        args.append(data_var)
                        data.append(data_var)
                elif rng.random() < 0.6:
                    args.append(f":({data_var},{stream_var})")
                    streams.append(stream_var)
                    data.append(data_var)
                else:
                    args.append(stream_var)
                    streams.append(stream_var)
            lhs = name + (f"({','.join(args)})" if args else "")
            lines.append(f"{lhs} = {term(rng.randint(1, 4), streams, data)}")
    rng.shuffle(lines)
    return ("\n".join(lines) + "\n*\n").encode()


CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_certificate.py")


def check(program, label, spec_bytes, expected, failures, counts):
    with tempfile.TemporaryDirectory(prefix="welldefined-") as folder:
        json_path = os.path.join(folder, "answer.json")
        text_run = run(program, spec_bytes, json_path)
        json_text = b""
        if os.path.exists(json_path):
            with open(json_path, "rb") as f:
                json_text = f.read()
        checked = None
        if text_run.returncode == 0:
            spec_path = os.path.join(folder, "spec")
            with open(spec_path, "wb") as f:
                f.write(spec_bytes)
            checked = subprocess.run([sys.executable, CHECKER, spec_path, json_path], capture_output=True, text=True)
    if checked is not None and checked.returncode != 0:
        failures.append(f"{label}: {checked.stdout.strip()}{checked.stderr.strip()}")
    status = text_run.returncode
    if status in (1, 42):
        counts["rejected"] = counts.get("rejected", 0) + 1
        if expected:
            failures.append(f"{label}: rejected, expected {expected}")
        return
    if status != 0:
        failures.append(f"{label}: status {status}: {text_run.stderr.decode(errors='replace')}")
        return
    answer = text_run.stdout.decode(errors="replace").split("\n", 1)[0]
    if answer not in ANSWERS:
        failures.append(f"{label}: first line {answer!r}")
        return
    try:
        parsed = json.loads(json_text)
    except ValueError as error:
        failures.append(f"{label}: the JSON does not parse: {error}")
        return
    lines = text_run.stdout.decode(errors="replace").split("\n")
    if parsed.get("answer") != answer or parsed.get("reason") != (lines[1] if len(lines) > 1 else None):
        failures.append(f"{label}: the JSON answers {parsed.get('answer')!r} for {parsed.get('reason')!r}, "
                        f"the text {lines[:2]}")
    if parsed.get("productivity", {}).get("answer") != answer:
        failures.append(f"{label}: {answer}, but the productivity analysis answers "
                        f"{parsed.get('productivity', {}).get('answer')!r}")
    if parsed.get("termination", {}).get("terminates") and answer == "ILL-DEFINED":
        counts["ILL-DEFINED, printed rules terminating"] = counts.get("ILL-DEFINED, printed rules terminating", 0) + 1
    counts[answer] = counts.get(answer, 0) + 1
    if expected and answer != expected:
        failures.append(f"{label}: {answer}, expected {expected}\n{text_run.stdout.decode(errors='replace')}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("known")
    parser.add_argument("--also", action="append", default=[])
    parser.add_argument("--generated", type=int, default=300)
    parser.add_argument("folders", nargs="*")
    args = parser.parse_intermixed_args()
    failures, counts = [], {}

    with open(os.path.join(args.known, "EXPECTED.tsv"), encoding="utf-8") as table:
        for line in table:
            if not line.strip() or line.startswith("#"):
                continue
            name, expected = line.rstrip("\n").split("\t")
            found = [d for d in [args.known] + args.also if os.path.exists(os.path.join(d, name))]
            if not found:
                failures.append(f"{name}: not found")
                continue
            with open(os.path.join(found[0], name), "rb") as f:
                check(args.program, name, f.read(), expected, failures, counts)

    for folder in args.folders:
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and name.endswith((".spec", ".in")):
                with open(path, "rb") as f:
                    check(args.program, path, f.read(), None, failures, counts)

    rng = random.Random(2027)
    for i in range(args.generated):
        check(args.program, f"generated #{i}", generated(rng), None, failures, counts)

    for failure in failures:
        print(failure)
    print("agreement: " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())) +
          ("" if not failures else f"; {len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
