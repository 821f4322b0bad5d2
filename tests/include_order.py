#!/usr/bin/env python3
"""Checks that the folders of src/ build on each other in one order: a file
may include headers of its own folder and of the folders before it, never of
a folder after it.

Usage: include_order.py SRC_DIR

Every file under SRC_DIR must sit in a folder of ORDER, and every include of
the program's own headers must be quoted and name its folder
("terms/term.h"). Only a unit test (*_test.cc)
may also include a test-support header by its bare name. Each include that
breaks a rule is listed; the exit status is 1 when there is any."""

import os
import re
import sys

ORDER = ["base", "input", "terms", "checks", "findings", "output", "productivity", "plain", "trs2ari", "prover", "welldefined", "driver"]
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.MULTILINE)


def faults_of(path, folder):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    faults = []
    for quoted, bracketed in INCLUDE.findall(text):
        if bracketed:
            # A system header, unless it names a folder of the program.
            if bracketed.split("/", 1)[0] in ORDER:
                faults.append(f"includes <{bracketed}>; a header of the program is quoted")
            continue
        included = quoted
        if "/" not in included:
            if not path.endswith("_test.cc"):
                faults.append(f'includes "{included}" without its folder')
            continue
        target = included.split("/", 1)[0]
        if target not in ORDER:
            faults.append(f'includes "{included}" from a folder outside the order')
        elif ORDER.index(target) > ORDER.index(folder):
            faults.append(f'includes "{included}": {target} comes after {folder}')
    return faults


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print("usage: include_order.py SRC_DIR", file=sys.stderr)
        return 2
    src = sys.argv[1]
    checked = 0
    faults = []
    for directory, _, names in sorted(os.walk(src)):
        for name in sorted(names):
            if not name.endswith((".h", ".cc", ".c")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, src)
            folder = relative.split(os.sep, 1)[0]
            if folder not in ORDER or os.sep not in relative:
                faults.append(f"{relative}: not in a folder of the order {ORDER}")
                continue
            checked += 1
            faults += [f"{relative}: {fault}" for fault in faults_of(path, folder)]
    for fault in faults:
        print(fault)
    if checked == 0:
        print(f"no source files under {src}")
        return 1
    print(f"{checked} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
