#!/usr/bin/env python3
"""Checks that the libraries of src/ call each other in the order of their
folders: every symbol a library uses and another library defines must be
defined in a folder of the same place in the order or before it. A call
that points back up fails here whether its declaration came from a header
or was written by hand, which no include check can see.

Usage: link_order.py [--order F1,F2,...] NM FOLDER=ARCHIVE...

NM is the symbol lister (it reads the objects of an optimized build through
its plugin). The order is that of include_order.py unless --order gives
another, which is how a test shows that a call against the order is found.
Each call against the order is listed; the exit status is 1 when there is
any."""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from include_order import ORDER  # noqa: E402

DEFINED = set("TDBRC")  # code, data, zeroed data, read-only data, common


def symbols_of(nm, archive):
    """The symbols that `archive` defines (not weakly) and those it uses."""
    run = subprocess.run([nm, "-P", archive], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"{nm} failed on {archive}: {run.stderr.strip()}")
    defined, used = set(), set()
    for line in run.stdout.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(":"):
            continue  # the name of a member object
        name, kind = fields[0], fields[1]
        if kind in DEFINED:
            defined.add(name)
        elif kind == "U":
            used.add(name)
    return defined, used


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--order", default=",".join(ORDER))
    parser.add_argument("nm")
    parser.add_argument("archives", nargs="+")
    args = parser.parse_args()
    order = args.order.split(",")
    libraries = []
    for given in args.archives:
        folder, _, archive = given.partition("=")
        if folder not in order:
            raise SystemExit(f"{folder} is not a folder of the order {order}")
        libraries.append((folder, archive, *symbols_of(args.nm, archive)))

    definers = {}
    for folder, archive, defined, _ in libraries:
        for name in defined:
            definers.setdefault(name, []).append((folder, archive))
    faults = []
    for folder, archive, defined, used in libraries:
        for name in sorted(used - defined):
            places = definers.get(name)
            if not places:
                continue  # the C or C++ library, or another one outside the program
            if any(order.index(f) <= order.index(folder) for f, _ in places):
                continue
            later = ", ".join(sorted({os.path.basename(a) for _, a in places}))
            faults.append(f"{os.path.basename(archive)} ({folder}) uses {name}, defined in {later}")
    for fault in faults:
        print(fault)
    print(f"{len(libraries)} libraries, {len(faults)} calls against the order")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
