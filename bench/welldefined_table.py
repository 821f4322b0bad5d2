#!/usr/bin/env python3
"""How welldefined decides the project's specifications and generated
ones: how many the productivity analysis decides, how many have printed
rules that terminate (which is said beside the answer and never decides
it), both and neither; and the work of the analysis alone on each, in
instructions (callgrind, counting only the analysis), with the median and
the largest, against targets for the project's specifications of 10 ms
and 0.1 s read as 10 and 100 million instructions.

Usage: welldefined_table.py [--quick] WELLDEFINED SPEC_DIR..."""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "welldefined"))
from agreement import generated  # noqa: E402


def specifications(folders, count):
    specs = []
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and name.endswith((".spec", ".in")):
                with open(path, "rb") as f:
                    specs.append((os.path.relpath(path), f.read()))
    rng = random.Random(2027)
    specs += [(f"generated #{i}", generated(rng)) for i in range(count)]
    return specs


def analysis_instructions(program, spec):
    """The instructions of AnalyseProductivity alone, by callgrind."""
    with tempfile.TemporaryDirectory(prefix="welldefined-bench-") as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                        "--toggle-collect=stream2trs::AnalyseProductivity*", program, "--time-limit", "1"],
                       input=spec, capture_output=True)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("program")
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    specs = specifications(args.folders, 20 if args.quick else 300)
    table = {}
    measured = []
    for index, (label, spec) in enumerate(specs):
        run = subprocess.run([args.program, "--json", "--time-limit", "2"], input=spec, capture_output=True)
        if run.returncode != 0:
            continue
        answer = json.loads(run.stdout)
        decided = answer["productivity"]["answer"] != "UNDECIDED"
        terminates = answer["termination"]["terminates"]
        route = ("both" if decided and terminates else "productivity alone" if decided
                 else "termination alone" if terminates else "neither")
        table[route] = table.get(route, 0) + 1
        table[answer["answer"]] = table.get(answer["answer"], 0) + 1
        if not args.quick or index % 10 == 0:
            instructions = analysis_instructions(args.program, spec)
            if instructions is not None:
                measured.append((instructions, label))
    print("welldefined on %d specifications:" % sum(table.get(a, 0) for a in ("WELL-DEFINED", "ILL-DEFINED",
                                                                             "UNDECIDED")))
    for key in ("WELL-DEFINED", "ILL-DEFINED", "UNDECIDED", "productivity alone", "both", "termination alone",
                "neither"):
        print(f"  {key:20} {table.get(key, 0)}")
    if measured:
        # The targets are for the project's specifications; the generated
        # ones, shapes no one writes, are shown beside them.
        own = [(m, label) for m, label in measured if not label.startswith("generated")]
        made = [(m, label) for m, label in measured if label.startswith("generated")]
        for title, part in (("the project's specifications", own), ("generated ones", made)):
            if part:
                median = statistics.median(m for m, _ in part)
                largest = max(part)
                print(f"  analysis alone, {title}: median {median:,.0f} instructions, largest {largest[0]:,} "
                      f"({largest[1]})")
        if own:
            median, largest = statistics.median(m for m, _ in own), max(own)[0]
            # 10 ms and 0.1 s at a billion instructions a second.
            verdict = ("not judged (--quick)" if args.quick else
                       "met" if median <= 10_000_000 and largest <= 100_000_000 else "NOT met")
            print(f"  targets (median within 10 ms, every one within 0.1 s): {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
