#!/usr/bin/env python3
"""Runs trsprove on every system of one or more corpora and holds each
answer against the proof checker and against the verdicts of another prover.

Usage: corpus_check.py TRSPROVE CHECKER [--time-limit S] [--jobs N]
                       [--sabotage] [--expect VERDICT] [--list-not-orthogonal]
                       CORPUS_DIR...

Each CORPUS_DIR holds NAME.trs files and may hold NATT.tsv, whose lines
"NAME.trs<TAB>VERDICT<TAB>SECONDS" give the other prover's verdicts, and
may hold EXPECTED.tsv, whose lines "NAME.trs<TAB>VERDICT" give the
verdicts known for its systems (MAYBE: none known). It fails when:
- trsprove does not answer within its time limit and a margin, or its
  status is not 0, or its answer is not one JSON object with a verdict;
- the checker does not accept a proof of YES or NO;
- an answer contradicts the other prover's (YES against NO);
- an answer is not the verdict EXPECTED.tsv gives as known;
- with --expect, an answer is not VERDICT;
- the checker does not accept what an answer of any verdict says of
  orthogonality;
- with --sabotage, the checker accepts a proof made wrong on purpose: every
  coefficient and constant of a polynomial order set to 0, a loop without
  its first step, a proof given the system with one looping rule more, or
  the orthogonality claimed the other way (true for false, and false, with
  rule 1 not left-linear, for true).
It prints a line per corpus with the counts of YES, NO and MAYBE beside the
other prover's, and of orthogonal, not orthogonal and undecided (with
--list-not-orthogonal, the names of those not orthogonal too), and the
failures."""

import argparse
import concurrent.futures
import copy
import json
import os
import subprocess
import sys
import tempfile


def read_verdicts(folder, table="NATT.tsv"):
    verdicts = {}
    path = os.path.join(folder, table)
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 2 and not line.startswith("#"):
                    verdicts[fields[0]] = fields[1]
    return verdicts


def run_checker(checker, system_path, proof):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(proof, f)
        proof_path = f.name
    try:
        run = subprocess.run([sys.executable, checker, system_path, proof_path],
                             capture_output=True, text=True, timeout=600)
    finally:
        os.unlink(proof_path)
    return run.returncode, (run.stdout + run.stderr).strip()


def zero_orders(node):
    """The proof with every polynomial order's numbers set to 0; whether it
    held one."""
    found = False
    if isinstance(node, dict):
        if node.get("kind") == "polynomial":
            for value in node.get("interpretation", []):
                for form in value.get("forms", []):
                    form["constant"] = 0
                    form["coefficients"] = [0 for _ in form.get("coefficients", [])]
            return True
        for value in node.values():
            found = zero_orders(value) or found
    elif isinstance(node, list):
        for value in node:
            found = zero_orders(value) or found
    return found


def sabotaged(answer, system_path, work):
    """(what, system path, proof) for each wrong proof made from `answer`."""
    out = []
    if answer["verdict"] == "YES":
        proof = copy.deepcopy(answer)
        if zero_orders(proof):
            out.append(("orders set to 0", system_path, proof))
    if answer["verdict"] == "NO":
        proof = copy.deepcopy(answer)
        proof["proof"]["loop"]["steps"] = proof["proof"]["loop"]["steps"][1:]
        out.append(("first loop step dropped", system_path, proof))
    # One looping rule more: a constant of a fresh name that rewrites to
    # itself, so the proof of YES misses its pair. A NO stays true, so only
    # YES is tried.
    if answer["verdict"] == "YES":
        with open(system_path, "rb") as f:
            text = f.read()
        name = b"loop_" + os.urandom(4).hex().encode()
        at = text.rfind(b")")
        looping = os.path.join(work, os.path.basename(system_path) + ".looping")
        with open(looping, "wb") as f:
            f.write(text[:at] + b"\n" + name + b" -> " + name + b"\n" + text[at:])
        out.append(("one looping rule more", looping, copy.deepcopy(answer)))
    if answer.get("orthogonal") is not None:
        proof = copy.deepcopy(answer)
        proof.pop("overlap", None)
        proof.pop("non-left-linear rule", None)
        if answer["orthogonal"]:
            proof.update({"orthogonal": False, "non-left-linear rule": 1})
        else:
            proof["orthogonal"] = True
        out.append(("orthogonality claimed the other way", system_path, proof))
    return out


def one_problem(args, folder, name, work):
    path = os.path.join(folder, name)
    failures = []
    try:
        run = subprocess.run([args.trsprove, "--json", "--time-limit", str(args.time_limit), path],
                             capture_output=True, timeout=args.time_limit + 5)
    except subprocess.TimeoutExpired:
        return "TIMEOUT", None, [f"{name}: no answer within {args.time_limit} s and a margin"]
    if run.returncode != 0:
        return "ERROR", None, [f"{name}: status {run.returncode}: {run.stderr.decode(errors='replace').strip()}"]
    try:
        answer = json.loads(run.stdout)
        verdict = answer["verdict"]
        orthogonal = answer["orthogonal"]
    except (ValueError, KeyError, TypeError):
        return "ERROR", None, [f"{name}: the answer is not one JSON object with a verdict "
                               "and orthogonality"]
    status, said = run_checker(args.checker, path, answer)
    if status != 0:
        failures.append(f"{name}: the checker refuses the answer {verdict}: {said}")
    elif args.sabotage:
        for what, system, proof in sabotaged(answer, path, work):
            status, said = run_checker(args.checker, system, proof)
            if status == 0:
                failures.append(f"{name}: the checker accepts a proof with {what}")
    return verdict, orthogonal, failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trsprove")
    parser.add_argument("checker")
    parser.add_argument("corpora", nargs="+")
    parser.add_argument("--time-limit", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--sabotage", action="store_true")
    parser.add_argument("--expect", choices=["YES", "NO", "MAYBE"])
    parser.add_argument("--list-not-orthogonal", action="store_true")
    args = parser.parse_args()

    all_failures = []
    with tempfile.TemporaryDirectory() as work:
        for folder in args.corpora:
            names = sorted(n for n in os.listdir(folder) if n.endswith(".trs"))
            theirs = read_verdicts(folder)
            known = read_verdicts(folder, "EXPECTED.tsv")
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                results = list(pool.map(lambda n: one_problem(args, folder, n, work), names))
            counts = {"YES": 0, "NO": 0, "MAYBE": 0}
            their_counts = {"YES": 0, "NO": 0, "MAYBE": 0}
            orthogonality = {True: [], False: [], None: []}
            for name, (verdict, orthogonal, failures) in zip(names, results):
                all_failures += failures
                counts[verdict] = counts.get(verdict, 0) + 1
                orthogonality.get(orthogonal, orthogonality[None]).append(name)
                other = theirs.get(name, "MAYBE")
                their_counts[other] = their_counts.get(other, 0) + 1
                if known.get(name) in ("YES", "NO") and verdict != known[name]:
                    all_failures.append(f"{name}: {verdict}, not {known[name]} as expected")
                if args.expect and verdict != args.expect:
                    all_failures.append(f"{name}: {verdict}, not {args.expect}")
                if {verdict, other} == {"YES", "NO"}:
                    all_failures.append(f"{name}: trsprove says {verdict}, the other prover {other}")
            print(f"{os.path.basename(os.path.normpath(folder))}: {len(names)} problems; "
                  f"trsprove YES {counts['YES']} NO {counts['NO']} MAYBE {counts['MAYBE']}; "
                  f"other YES {their_counts['YES']} NO {their_counts['NO']} "
                  f"MAYBE {their_counts['MAYBE']}; orthogonal {len(orthogonality[True])}, "
                  f"not {len(orthogonality[False])}, undecided {len(orthogonality[None])}")
            if args.list_not_orthogonal and orthogonality[False]:
                print("  not orthogonal: " + ", ".join(orthogonality[False]))
    for failure in all_failures:
        print(failure)
    print("corpus check: " + ("ok" if not all_failures else f"{len(all_failures)} failures"))
    return 1 if all_failures else 0


if __name__ == "__main__":
    sys.exit(main())
