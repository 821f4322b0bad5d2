#!/usr/bin/env python3
"""Checks that the program keeps no writable static storage of its own: of
the symbols of its code (namespace stream2trs, or local to main), only the
program name that a fatal stop prints may lie in .data or .bss. Everything
else a run needs is handed from stage to stage as values.

Usage: static_storage.py PROGRAM"""

import re
import shutil
import subprocess
import sys

ALLOWED = re.compile(r"program_name")
SYMBOL = re.compile(r"^[0-9a-f]+ .{7} (\S+)\t[0-9a-f]+ +(.*)$")


def main():
    if len(sys.argv) != 2:
        print("usage: static_storage.py PROGRAM", file=sys.stderr)
        return 2
    objdump = shutil.which("objdump")
    if objdump is None:
        print("static_storage.py: objdump not found", file=sys.stderr)
        return 2
    table = subprocess.run([objdump, "-t", "-C", sys.argv[1]], capture_output=True, text=True,
                           check=True).stdout
    found = []
    for line in table.splitlines():
        # address, seven flag characters, section, a tab, size, name
        entry = SYMBOL.match(line)
        if entry is None or entry.group(1) not in (".data", ".bss"):
            continue
        name = entry.group(2)
        # A name that link-time optimization made private keeps its mangled form.
        if not ("stream2trs::" in name or "main::" in name or "10stream2trs" in name):
            continue
        if not ALLOWED.search(name):
            found.append(name)
    for name in found:
        print(f"writable static storage: {name}")
    print("static storage: " + ("ok" if not found else f"{len(found)} symbols"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
