#!/usr/bin/env python3
"""Measures the peak resident set of trs2ari on two large systems, against
its target of at most 8 times the input plus 16 MiB: 20 MB of rules of the
shape stream2trs writes, with thousands of functions, and one rule whose
left-hand side is a term 20 MB wide.

Usage: trs2ari_memory.py [--quick] TRS2ARI WORK_DIR
--quick measures systems of 2 MB and judges nothing."""

import argparse
import os
import subprocess
import sys

MIB = 1 << 20


def rules(size):
    """Rules as stream2trs writes them: each function observed by hd and tl."""
    parts, length, k = [b"(VAR xs ys x)\n(RULES\n"], 0, 0
    while length < size:
        f, g, h = k % 5000, k % 7000, (k + 1) % 5000
        rule = (b"hd(f%d(:(x,xs),ys)) -> hd(g%d(tl(xs),zip(ys,xs)))\n"
                b"tl(f%d(:(x,xs),ys)) -> f%d(ys,:(x,tl(xs)))\n" % (f, g, f, h))
        parts.append(rule)
        length += len(rule)
        k += 1
    return b"".join(parts) + b"hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n"


def wide(size):
    return b"(RULES f(" + b"a," * (size // 2) + b"a) -> a)\n"


def peak(program, path):
    """The exit status and the peak resident set in bytes of one run."""
    with open(path, "rb") as stdin:
        child = subprocess.Popen([program], stdin=stdin, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss * 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("program")
    parser.add_argument("work")
    args = parser.parse_args()
    size = 2_000_000 if args.quick else 20_000_000
    os.makedirs(args.work, exist_ok=True)
    over = []
    print(f"{'trs2ari on':28} {'input':>10} {'peak RSS':>10} {'target':>10}")
    for label, make in (("rules", rules), ("a wide term", wide)):
        path = os.path.join(args.work, f"trs2ari-{label.replace(' ', '-')}.trs")
        with open(path, "wb") as f:
            f.write(make(size))
        length = os.path.getsize(path)
        status, rss = peak(args.program, path)
        target = 8 * length + 16 * MIB
        print(f"{label:28} {length / MIB:9.1f}M {rss / MIB:9.1f}M {target / MIB:9.1f}M")
        if status != 0:
            over.append(f"{label}: exit status {status}")
        elif rss > target:
            over.append(f"{label}: {rss / MIB:.1f} MiB, more than {target / MIB:.1f} MiB")
    for line in over:
        print(f"over the target: {line}")
    return 1 if over and not args.quick else 0


if __name__ == "__main__":
    sys.exit(main())
