#!/usr/bin/env python3
"""Measures trs2ari on large and on hostile systems.

First the peak resident set, against its target of at most 8 times the
input plus 16 MiB, on systems of 20 MB: rules of the shape stream2trs
writes, with thousands of functions; one rule whose left-hand side is a
term 20 MB wide, of one name, of the empty name, of distinct names, or of
distinct names that ARI cannot write and that are renamed; and one rule
whose right-hand side is a single such name of 20 MB.

Then the time of names that an attacker picks, beside ordinary names of
the same number and size: names whose new names share one stem (s_), and
names made of 8-byte blocks that collide under a hash known in advance.
Both must take about as long as the ordinary names; the figures are
instructions counted by valgrind where it is installed, and seconds of
CPU time otherwise.

Usage: trs2ari_memory.py [--quick] [--cpu-time] TRS2ARI WORK_DIR
--quick measures systems of 2 MB, fewer hostile names, and judges nothing;
--cpu-time counts seconds even where valgrind is installed."""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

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


def wide_term(names):
    return b"(RULES f(" + b",".join(names) + b") -> a)\n"


def wide(size):
    return b"(RULES f(" + b"a," * (size // 2) + b"a) -> a)\n"


def empty_names(size):
    """f(,,,...): one empty name more than there are commas."""
    return b"(RULES f(" + b"," * size + b") -> a)\n"


def distinct_names(size):
    """Bare names of 8 bytes, each once."""
    return wide_term(b"n%07d" % i for i in range(size // 9))


def renamed_names(size):
    """Names of 9 bytes that ARI cannot write, each once: each gets a new
    name of its own, and a comment line of 21 bytes."""
    return wide_term(b"\xc3\xa9%07d" % i for i in range(size // 10))


def long_renamed_name(size):
    """One name of `size` bytes that ARI cannot write, whose new name is two
    thirds of it and whose comment line three times it."""
    return b"(RULES f -> " + b"\xc3\xa9a" * (size // 3) + b")\n"


MEMORY_SHAPES = (
    ("rules", rules),
    ("a wide term", wide),
    ("a wide term of empty names", empty_names),
    ("a wide term of distinct names", distinct_names),
    ("a wide term of renamed names", renamed_names),
    ("one long renamed name", long_renamed_name),
)


def shared_stem(count):
    """`count` (at most 16384) names of four bytes above 127: each one's new
    name is s_ and a number, the first s_, the last s_ and count - 1."""
    return wide_term([bytes((0x80, 0x80, 0x80 + i // 128, 0x80 + i % 128)) for i in range(count)])


def distinct_stems(count):
    """As many renamed names of four bytes whose new names differ: s_ and
    three letters."""
    letters = b"abcdefghijklmnopqrstuvwxyz"
    return wide_term([bytes((0x80, letters[i % 26], letters[i // 26 % 26], letters[i // 676 % 26]))
                      for i in range(count)])


FNV_OFFSET, FNV_PRIME = 14695981039346656037, 1099511628211
NAME_BYTES = b"abcdefghijklmnopqrstuvwxyz0123456789"


def fnv_low(state, block, bits):
    mask = (1 << bits) - 1
    for byte in block:
        state = ((state ^ byte) * FNV_PRIME) & mask
    return state


def colliding_names(count, blocks_per_name=16, bits=24):
    """`count` bare names of `blocks_per_name` blocks of 8 bytes, each block
    one of a pair that leaves the low `bits` bits of 64-bit FNV-1a alike, so
    that every name falls into the same slot of a table of up to 2**bits
    slots indexed by that hash."""
    chooser = random.Random(20261221)
    state, pairs = FNV_OFFSET & ((1 << bits) - 1), []
    while len(pairs) < blocks_per_name:
        seen = {}
        while True:
            block = b"x" + bytes(chooser.choice(NAME_BYTES) for _ in range(7))
            after = fnv_low(state, block, bits)
            if after in seen and seen[after] != block:
                pairs.append((seen[after], block))
                state = after
                break
            seen[after] = block
    names = []
    for i in range(count):
        names.append(b"".join(pairs[k][(i >> k) & 1] for k in range(blocks_per_name)))
    return wide_term(names)


def ordinary_names(count, length=128):
    """As many bare names of the same length, of random letters."""
    chooser = random.Random(1)
    return wide_term([b"x" + bytes(chooser.choice(NAME_BYTES) for _ in range(length - 1))
                      for _ in range(count)])


def peak(program, path, work):
    """The exit status and the peak resident set in bytes of one run. A
    child's peak counts that of the process it was forked from, so the run
    is started by GNU time, a small program, where it is installed."""
    if os.path.exists("/usr/bin/time"):
        report = os.path.join(work, "time.out")
        with open(path, "rb") as stdin:
            run = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, program], stdin=stdin,
                                 stdout=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            return run.returncode, int(f.read().split()[-1]) * 1024
    with open(path, "rb") as stdin:
        child = subprocess.Popen([program], stdin=stdin, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss * 1024


def cost(program, path, work, cpu_time):
    """The work of one run: ('instructions', count) under valgrind when it is
    installed and `cpu_time` is not asked for, else ('CPU seconds', user and
    system time)."""
    if shutil.which("valgrind") and not cpu_time:
        out = os.path.join(work, "callgrind.out")
        with open(path, "rb") as stdin:
            subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                            program], stdin=stdin, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
        with open(out, encoding="utf-8") as f:
            for line in f:
                if line.startswith("summary:"):
                    return "instructions", int(line.split()[1])
        raise RuntimeError("callgrind wrote no summary")
    with open(path, "rb") as stdin:
        child = subprocess.Popen([program], stdin=stdin, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"exit status {status}")
    return "CPU seconds", usage.ru_utime + usage.ru_stime


def write(work, label, text):
    path = os.path.join(work, f"trs2ari-{label.replace(' ', '-')}.trs")
    with open(path, "wb") as f:
        f.write(text)
    return path


def measure_memory(program, work, size, over):
    print(f"{'trs2ari on':32} {'input':>10} {'peak RSS':>10} {'target':>10}")
    for label, _ in MEMORY_SHAPES:
        # Made by a process of its own: a child's peak resident set counts
        # that of the process it was forked from, which must stay small.
        path = os.path.join(work, f"trs2ari-{label.replace(' ', '-')}.trs")
        subprocess.run([sys.executable, __file__, "--make", label, str(size), path], check=True)
        length = os.path.getsize(path)
        status, rss = peak(program, path, work)
        target = 8 * length + 16 * MIB
        print(f"{label:32} {length / MIB:9.1f}M {rss / MIB:9.1f}M {target / MIB:9.1f}M")
        if status != 0:
            over.append(f"{label}: exit status {status}")
        elif rss > target:
            over.append(f"{label}: {rss / MIB:.1f} MiB, more than {target / MIB:.1f} MiB")


# A hostile input may cost this many times its ordinary counterpart.
MOST_HOSTILE_RATIO = 3


def measure_hostile(program, work, quick, cpu_time, over):
    stems, flood = (2000, 4096) if quick else (16000, 65536)
    pairs = (
        (f"{stems} new names s_N", shared_stem(stems),
         f"{stems} new names apart", distinct_stems(stems)),
        (f"{flood} colliding names", colliding_names(flood),
         f"{flood} ordinary names", ordinary_names(flood)),
    )
    print()
    print(f"{'trs2ari on':32} {'input':>10} {'work':>16} {'ordinary':>16} {'ratio':>6}")
    for hostile_label, hostile, ordinary_label, ordinary in pairs:
        kind, hostile_cost = cost(program, write(work, hostile_label, hostile), work, cpu_time)
        _, ordinary_cost = cost(program, write(work, ordinary_label, ordinary), work, cpu_time)
        ratio = hostile_cost / ordinary_cost
        shown = (lambda c: f"{c:16,d}") if kind == "instructions" else (lambda c: f"{c:15.2f}s")
        print(f"{hostile_label:32} {len(hostile) / MIB:9.1f}M {shown(hostile_cost)} "
              f"{shown(ordinary_cost)} {ratio:6.2f}")
        if ratio > MOST_HOSTILE_RATIO:
            over.append(f"{hostile_label}: {ratio:.2f} times the {kind} of {ordinary_label}")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--make":
        _, _, label, size, path = sys.argv
        with open(path, "wb") as f:
            f.write(dict(MEMORY_SHAPES)[label](int(size)))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--cpu-time", action="store_true",
                        help="measure the hostile names in CPU seconds even where valgrind is")
    parser.add_argument("program")
    parser.add_argument("work")
    args = parser.parse_args()
    size = 2_000_000 if args.quick else 20_000_000
    os.makedirs(args.work, exist_ok=True)
    over = []
    measure_memory(args.program, args.work, size, over)
    with tempfile.TemporaryDirectory(dir=args.work) as scratch:
        measure_hostile(args.program, scratch, args.quick, args.cpu_time, over)
    for line in over:
        print(f"over the target: {line}")
    return 1 if over and not args.quick else 0


if __name__ == "__main__":
    sys.exit(main())
