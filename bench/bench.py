#!/usr/bin/env python3
"""Measures stream2trs against cat on the same inputs and prints one table:
instructions (callgrind), the median wall time of fresh processes, and the
peak resident set; and the time to pass over one very long line against
wc -l on the same file.

Usage: bench.py [--quick] PROGRAM RUNNER WORK_DIR

PROGRAM is the release build, RUNNER the compiled bench/runner.c, WORK_DIR a
folder for the generated inputs. --quick takes few runs and a shorter long
line, and judges nothing: it only shows that the benchmark still runs."""

import argparse
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXAMPLE = os.path.join(ROOT, "examples", "thue_morse.spec")
GENERATOR = os.path.join(ROOT, "bench", "largest_spec.py")
LARGEST_EQUATIONS = 100


def tool(name):
    path = shutil.which(name)
    if path is None:
        sys.exit(f"bench.py: {name} not found")
    return path


def instructions(command, input_path):
    """The instructions callgrind counts for one run of `command`."""
    with open(input_path, "rb") as stdin:
        run = subprocess.run(
            [tool("valgrind"), "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
            stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    match = re.search(rb"Collected : (\d+)", run.stderr)
    if not match:
        sys.exit("bench.py: callgrind printed no count:\n" + run.stderr.decode(errors="replace"))
    return int(match.group(1))


def peak_rss_kib(command, input_path, runs):
    """The median over `runs` of the peak resident set, in KiB."""
    values = []
    for _ in range(runs):
        with open(input_path, "rb") as stdin:
            run = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdin=stdin,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
        values.append(int(run.stderr.decode().strip().splitlines()[-1]))
    return statistics.median(values)


def wall_ns(runner, runs, input_path, a, b):
    """Median wall times of a and b, run alternately as fresh processes."""
    out = subprocess.run([runner, str(runs), input_path, *a, "--", *b],
                         capture_output=True, text=True, check=True).stdout.split()
    return int(out[0]), int(out[1])


def largest_spec(program, work):
    path = os.path.join(work, "largest.spec")
    with open(path, "wb") as f:
        subprocess.run([sys.executable, GENERATOR], stdout=f, check=True)
    with open(path, "rb") as stdin:
        out = subprocess.run([program], stdin=stdin, capture_output=True, check=True).stdout
    lines = out.split(b"\n")
    if not lines[0].startswith(b"(VAR") or len(lines) - 1 != 2 * LARGEST_EQUATIONS + 5:
        sys.exit("bench.py: the program does not accept the largest specification:\n"
                 + out[:400].decode(errors="replace"))
    return path


def long_line(work, length):
    """One line of `length` bytes, then the terminator line."""
    path = os.path.join(work, f"line_{length}.spec")
    if not os.path.exists(path) or os.path.getsize(path) != length + 3:
        chunk = b"f" * (1 << 20)
        with open(path, "wb") as f:
            left = length
            while left > 0:
                f.write(chunk[:min(left, len(chunk))])
                left -= len(chunk)
            f.write(b"\n*\n")
    return path


def machine():
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{model}, {len(os.sched_getaffinity(0))} logical CPUs, Linux {platform.release()}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("program")
    parser.add_argument("runner")
    parser.add_argument("work")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    program = [os.path.abspath(args.program)]
    cat = [tool("cat")]
    wc = [tool("wc"), "-l"]
    wall_runs = 20 if args.quick else 300
    rss_runs = 1 if args.quick else 5
    line_runs = 1 if args.quick else 7
    line_length = 20_000_000 if args.quick else 200_000_000

    inputs = [("thue_morse.spec", EXAMPLE, 0.5),
              ("largest accepted", largest_spec(args.program, args.work), 3.0)]
    rows = []  # (input, measure, ours, theirs, ratio, target)
    for name, path, instruction_target in inputs:
        ours, theirs = instructions(program, path), instructions(cat, path)
        rows.append((name, "instructions", f"{ours:,}", f"{theirs:,}", ours / theirs,
                     instruction_target))
        ours, theirs = wall_ns(args.runner, wall_runs, path, program, cat)
        rows.append((name, f"median wall time of {wall_runs}", f"{ours / 1000:.0f} us",
                     f"{theirs / 1000:.0f} us", ours / theirs, 1.0))
        ours, theirs = peak_rss_kib(program, path, rss_runs), peak_rss_kib(cat, path, rss_runs)
        rows.append((name, "peak resident set", f"{ours:.0f} KiB", f"{theirs:.0f} KiB",
                     ours / theirs, 1.0))
    path = long_line(args.work, line_length)
    ours, theirs = wall_ns(args.runner, line_runs, path, program, wc)
    rows.append((f"one line of {line_length // 1_000_000} MB", f"median wall time of {line_runs}",
                 f"{ours / 1e6:.1f} ms", f"{theirs / 1e6:.1f} ms (wc -l)", ours / theirs, 2.0))

    header = ("input", "measure", "stream2trs", "cat", "ratio", "target")
    table = [header] + [(i, m, a, b, f"{r:.2f}", f"<= {t:g}") for i, m, a, b, r, t in rows]
    widths = [max(len(row[c]) for row in table) for c in range(len(header))]
    for k, row in enumerate(table):
        cells = [row[c].ljust(widths[c]) if c < 2 else row[c].rjust(widths[c])
                 for c in range(len(header))]
        verdict = "" if k == 0 or args.quick else ("met" if rows[k - 1][4] <= rows[k - 1][5]
                                                   else "MISSED")
        print("| " + " | ".join(cells) + f" | {verdict}".rstrip())
    print(f"machine: {machine()}")
    if args.quick:
        print("quick run: few runs, targets not judged")
        return 0
    missed = [f"{r[0]}: {r[1]}" for r in rows if r[4] > r[5]]
    print("every target met" if not missed else "missed: " + "; ".join(missed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
