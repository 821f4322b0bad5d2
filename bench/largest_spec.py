#!/usr/bin/env python3
"""Writes the largest specification stream2trs accepts to standard output:
100 equations of 250 to 254 characters over all 91 user symbols, then the
terminator line.

Names are one or two characters long, so that a line holds as many nodes as
it can, and every equation takes its argument apart with a pattern such as
:(x,xs), whose head and tail the right-hand side uses again and again: in the
printed rules each of them becomes hd(xs) or tl(xs), so the right-hand sides
grow. Nine symbols are defined by two equations that split on 0 and 1; the
other 82 by one. The same seed always gives the same text.

Usage: largest_spec.py [SEED]"""

import random
import sys

LINES = 100
USER_SYMBOLS = 91
SPLIT_SYMBOLS = LINES - USER_SYMBOLS  # each defined by two equations
SHORTEST, LONGEST = 250, 254


def names():
    """91 names of one or two characters that are none of the fixed names."""
    fixed = {"xs", "ys", "zs", "x", "y", "z", "0", "1", "hd", "tl"}
    singles = [c for c in "abcdefghijklmnopqrstuvwABCDEFGHIJKLMNOPQRSTUVWXYZ"]
    pairs = [a + b for a in "abcdefghijklmnopqrstuvw" for b in "abcdefghijklmnopqrstuvw"]
    pool = [n for n in singles + pairs if n not in fixed]
    return pool[:USER_SYMBOLS]


class Generator:
    def __init__(self, rng, unary, binary, split):
        self.rng = rng
        self.unary = unary    # f(s), defined on f(:(x,xs))
        self.binary = binary  # g(s,s), defined on g(:(x,xs),:(y,ys))
        self.split = split    # h(d,s), defined on h(0,:(x,xs)) and h(1,:(x,xs))

    def stream(self, n, streams, data):
        """A stream term of exactly n characters over the given variables, or
        None when no term has that length."""
        if n == 2:
            return self.rng.choice(streams)
        options = []
        for f in self.unary:
            if self.fits(n - len(f) - 2):
                options.append(("unary", f))
        # The constructor and the split symbols take the pattern heads and
        # the constants as data; x and y are the ones that grow in the rules.
        if self.fits(n - 5):
            options.append(("cons", ":"))
        for h in self.split:
            if self.fits(n - len(h) - 4):
                options.append(("split", h))
        for g in self.binary:
            room = n - len(g) - 3  # for both arguments
            if room == 4 or room >= 7:
                options.append(("binary", g))
        if not options:
            return None
        # Unary symbols of one character give the most nodes per character.
        weights = [4 if kind == "unary" and len(name) == 1 else
                   3 if kind == "cons" else 1 for kind, name in options]
        kind, name = self.rng.choices(options, weights)[0]
        if kind == "unary":
            return f"{name}({self.stream(n - len(name) - 2, streams, data)})"
        if kind in ("cons", "split"):
            d = self.rng.choice(data)
            inner = n - (5 if kind == "cons" else len(name) + 4)
            return f"{name}({d},{self.stream(inner, streams, data)})"
        room = n - len(name) - 3
        while True:
            left = self.rng.randint(2, room - 2)
            if self.fits(left) and self.fits(room - left):
                break
        return (f"{name}({self.stream(left, streams, data)},"
                f"{self.stream(room - left, streams, data)})")

    @staticmethod
    def fits(n):
        return n == 2 or n >= 5


def equations(seed):
    rng = random.Random(seed)
    all_names = names()
    split = all_names[:SPLIT_SYMBOLS]
    rest = all_names[SPLIT_SYMBOLS:]
    binary = rest[::4]
    unary = [n for n in rest if n not in binary]
    gen = Generator(rng, unary, binary, split)

    left_sides = []
    for h in split:
        left_sides += [(f"{h}(0,:(x,xs))", ["xs"], ["x", "x", "0", "1"]),
                       (f"{h}(1,:(x,xs))", ["xs"], ["x", "x", "0", "1"])]
    for f in unary:
        left_sides.append((f"{f}(:(x,xs))", ["xs"], ["x", "x", "0", "1"]))
    for g in binary:
        left_sides.append((f"{g}(:(x,xs),:(y,ys))", ["xs", "ys"], ["x", "y", "0", "1"]))
    rng.shuffle(left_sides)
    assert len(left_sides) == LINES

    for lhs, streams, data in left_sides:
        length = rng.randint(SHORTEST, LONGEST)
        rhs = gen.stream(length - len(lhs) - 3, streams, data)
        line = f"{lhs} = {rhs}"
        assert SHORTEST <= len(line) <= LONGEST, line
        yield line


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    sys.stdout.write("".join(line + "\n" for line in equations(seed)) + "*\n")


if __name__ == "__main__":
    main()
