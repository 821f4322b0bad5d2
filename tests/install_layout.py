#!/usr/bin/env python3
"""Installs a build under a fresh prefix with cmake --install and checks what
lands there: the programs in bin/, stripped, their manual pages in
share/man/man1/, the examples in share/doc/stream2trs/examples/ and the
licence beside them (the LICENSE of the checkout that holds EXAMPLES_DIR),
nothing else there, that the installed program converts each installed
example into the rewriting system shipped beside it, and that the installed
trs2ari writes that system in ARI.

Usage: install_layout.py CMAKE BUILD_DIR EXAMPLES_DIR"""

import os
import struct
import subprocess
import sys
import tempfile

# Sections that only an unstripped program holds: the symbol table and
# debugging information.
UNSTRIPPED_SECTIONS = (".symtab", ".strtab", ".debug_info", ".debug_line")


def section_names(path):
    """The names of the sections of the ELF file at PATH, read from its
    section header table, or None when the file is no ELF file."""
    with open(path, "rb") as elf:
        data = elf.read()
    if len(data) < 64 or data[:4] != b"\x7fELF" or data[4] not in (1, 2) or data[5] not in (1, 2):
        return None
    wide = data[4] == 2
    order = "<" if data[5] == 1 else ">"
    if wide:
        shoff, = struct.unpack_from(order + "Q", data, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from(order + "HHH", data, 0x3A)
    else:
        shoff, = struct.unpack_from(order + "I", data, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from(order + "HHH", data, 0x2E)
    if shoff == 0 or shnum == 0 or shstrndx >= shnum or shoff + shnum * shentsize > len(data):
        return []
    headers = []
    for index in range(shnum):
        at = shoff + index * shentsize
        if wide:
            name, = struct.unpack_from(order + "I", data, at)
            offset, size = struct.unpack_from(order + "QQ", data, at + 0x18)
        else:
            name, = struct.unpack_from(order + "I", data, at)
            offset, size = struct.unpack_from(order + "II", data, at + 0x10)
        headers.append((name, offset, size))
    _, names_at, names_size = headers[shstrndx]
    names = data[names_at:names_at + names_size]
    return [names[name:names.find(b"\0", name)].decode("ascii", "replace")
            for name, _, _ in headers]


def unstripped(path):
    """What says that the program at PATH is not stripped, or None when it is."""
    names = section_names(path)
    if names is None:
        return "it is no ELF file"
    kept = [name for name in names if name in UNSTRIPPED_SECTIONS]
    return f"it keeps the sections {', '.join(kept)}" if kept else None


def main():
    if len(sys.argv) != 4:
        print("usage: install_layout.py CMAKE BUILD_DIR EXAMPLES_DIR", file=sys.stderr)
        return 2
    cmake, build, examples = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory(prefix="stream2trs-install-") as prefix:
        run = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f"cmake --install failed:\n{run.stdout}{run.stderr}")
            return 1
        program = os.path.join(prefix, "bin", "stream2trs")
        page = os.path.join(prefix, "share", "man", "man1", "stream2trs.1.gz")
        installed = os.path.join(prefix, "share", "doc", "stream2trs", "examples")
        converter = os.path.join(prefix, "bin", "trs2ari")
        converter_page = os.path.join(prefix, "share", "man", "man1", "trs2ari.1.gz")
        prover = os.path.join(prefix, "bin", "trsprove")
        prover_page = os.path.join(prefix, "share", "man", "man1", "trsprove.1.gz")
        answerer = os.path.join(prefix, "bin", "welldefined")
        answerer_page = os.path.join(prefix, "share", "man", "man1", "welldefined.1.gz")
        docs = os.path.join(prefix, "share", "doc", "stream2trs")
        licence = os.path.join(docs, "LICENSE")
        for path in (program, page, installed, converter, converter_page, prover, prover_page,
                     answerer, answerer_page, licence):
            if not os.path.exists(path):
                failures.append(f"missing: {os.path.relpath(path, prefix)}")
        for path in (program, converter, prover, answerer):
            if os.path.isfile(path):
                fault = unstripped(path)
                if fault:
                    failures.append(f"{os.path.relpath(path, prefix)} is not stripped: {fault}")
        if os.path.isfile(licence):
            with open(os.path.join(os.path.dirname(os.path.abspath(examples)), "LICENSE"),
                      "rb") as shipped, open(licence, "rb") as copy:
                if copy.read() != shipped.read():
                    failures.append("the installed LICENSE is not the checkout's")
        # The package's own copyright and changelog stay out of a plain install.
        if os.path.isdir(docs) and sorted(os.listdir(docs)) != ["LICENSE", "examples"]:
            failures.append(f"share/doc/stream2trs holds {sorted(os.listdir(docs))}, "
                            f"expected ['LICENSE', 'examples']")
        shipped = sorted(n for n in os.listdir(examples) if n.endswith((".spec", ".trs")))
        if os.path.isdir(installed) and sorted(os.listdir(installed)) != shipped:
            failures.append(f"installed examples {sorted(os.listdir(installed))}, "
                            f"expected {shipped}")
        if os.access(program, os.X_OK) and os.path.isdir(installed):
            for name in shipped:
                if not name.endswith(".spec"):
                    continue
                with open(os.path.join(installed, name), "rb") as spec:
                    out = subprocess.run([program], stdin=spec, capture_output=True).stdout
                with open(os.path.join(installed, name[:-5] + ".trs"), "rb") as trs:
                    if out != trs.read():
                        failures.append(f"the installed program gives another system for {name}")
                if os.access(converter, os.X_OK):
                    ari = subprocess.run([converter], input=out, capture_output=True)
                    if ari.returncode != 0 or not ari.stdout.startswith(b"; renamed \":\" to cons\n(format TRS)\n"):
                        failures.append(f"the installed trs2ari fails on the system of {name}")
                if name == "zip.spec" and os.access(prover, os.X_OK):
                    answer = subprocess.run([prover], input=out, capture_output=True)
                    if answer.returncode != 0 or not answer.stdout.startswith(b"YES\n"):
                        failures.append("the installed trsprove does not prove the zip example")
                if name == "zip.spec" and os.access(answerer, os.X_OK):
                    with open(os.path.join(installed, name), "rb") as spec:
                        answer = subprocess.run([answerer], stdin=spec, capture_output=True)
                    if answer.returncode != 0 or not answer.stdout.startswith(b"WELL-DEFINED\n"):
                        failures.append("the installed welldefined does not answer the zip example")
    for failure in failures:
        print(failure)
    print("install: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
