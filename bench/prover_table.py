#!/usr/bin/env python3
"""The prover's table: on each corpus, the counts of YES, NO and MAYBE
beside another prover's verdicts (NATT.tsv in the corpus folder), the
answers where the two contradict each other, and the median and 90th
percentile of the wall time to a YES or NO; then the time of every shipped
example, which must answer YES.

Usage: prover_table.py [--quick] TRSPROVE STREAM2TRS EXAMPLES CORPUS_DIR...

The targets are printed beside the figures and judged, except with --quick,
which runs every fifth problem at a time limit of 2 s to show that the
benchmark works. Problems run one at a time, so that they do not share the
machine with each other."""

import os
import statistics
import subprocess
import sys
import time


def read_verdicts(folder):
    verdicts = {}
    path = os.path.join(folder, "NATT.tsv")
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                if line.startswith("#"):
                    continue
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 3:
                    verdicts[fields[0]] = (fields[1], float(fields[2]))
    return verdicts


def prove(trsprove, path, limit, data=None):
    start = time.monotonic()
    if data is None:
        run = subprocess.run([trsprove, "--time-limit", str(limit), path], capture_output=True,
                             timeout=limit + 10)
    else:
        run = subprocess.run([trsprove, "--time-limit", str(limit)], input=data,
                             capture_output=True, timeout=limit + 10)
    seconds = time.monotonic() - start
    first = run.stdout.split(b"\n", 1)[0].decode(errors="replace")
    return (first if run.returncode == 0 else "ERROR"), seconds


def percentile(values, fraction):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    args = sys.argv[1:]
    quick = "--quick" in args
    args = [a for a in args if a != "--quick"]
    if len(args) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    trsprove, stream2trs, examples, corpora = args[0], args[1], args[2], args[3:]
    limit = 2 if quick else 10
    faults = []
    print("| corpus | problems | YES | NO | MAYBE | other's YES | other's NO | contradictions "
          "| median s (YES/NO) | 90th pct s | median s where both answer, ours / other's |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for folder in corpora:
        corpus = os.path.basename(os.path.normpath(folder))
        theirs = read_verdicts(folder)
        names = sorted(n for n in os.listdir(folder) if n.endswith(".trs"))
        if quick:
            names = names[::5]
        counts = {"YES": 0, "NO": 0, "MAYBE": 0, "ERROR": 0}
        their_counts = {"YES": 0, "NO": 0}
        times, ours_both, theirs_both, contradictions = [], [], [], []
        for name in names:
            verdict, seconds = prove(trsprove, os.path.join(folder, name), limit)
            counts[verdict] = counts.get(verdict, 0) + 1
            other, other_seconds = theirs.get(name, ("MAYBE", 0.0))
            if other in their_counts:
                their_counts[other] += 1
            if verdict in ("YES", "NO"):
                times.append(seconds)
                if other in ("YES", "NO"):
                    ours_both.append(seconds)
                    theirs_both.append(other_seconds)
            if {verdict, other} == {"YES", "NO"}:
                contradictions.append(name)
            if verdict == "ERROR":
                faults.append(f"{corpus}/{name}: trsprove failed")
        print(f"| {corpus} | {len(names)} | {counts['YES']} | {counts['NO']} | {counts['MAYBE']} "
              f"| {their_counts['YES']} | {their_counts['NO']} | {len(contradictions)} "
              f"| {percentile(times, 0.5):.3f} | {percentile(times, 0.9):.3f} "
              f"| {percentile(ours_both, 0.5):.3f} / {percentile(theirs_both, 0.5):.3f} |")
        for name in contradictions:
            faults.append(f"{corpus}/{name}: the answers contradict each other")
        ours = counts["YES"] + counts["NO"]
        other = their_counts["YES"] + their_counts["NO"]
        if not quick:
            if corpus == "streams" and ours <= other:
                faults.append(f"streams: {ours} answers, not more than the other prover's {other}")
            if corpus == "tpdb" and ours < 0.75 * other:
                faults.append(f"tpdb: {ours} answers, less than 75% of the other prover's {other}")
            if ours_both and statistics.median(ours_both) > statistics.median(theirs_both):
                faults.append(f"{corpus}: the median time where both answer is slower than the "
                              "other prover's")
    print()
    print("| example | answer | seconds |")
    print("|---|---|---|")
    for name in sorted(os.listdir(examples)):
        if not name.endswith(".spec"):
            continue
        with open(os.path.join(examples, name), "rb") as spec:
            system = subprocess.run([stream2trs], stdin=spec, capture_output=True).stdout
        verdict, seconds = prove(trsprove, "-", limit, system)
        print(f"| {name} | {verdict} | {seconds:.3f} |")
        if not quick and (verdict != "YES" or seconds > 0.2):
            faults.append(f"{name}: {verdict} in {seconds:.3f} s, not YES within 0.2 s")
    for fault in faults:
        print("target missed: " + fault)
    if quick:
        print("prover table: quick run, targets not judged")
        return 0
    print("prover table: " + ("every target met" if not faults else f"{len(faults)} targets missed"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
