#!/usr/bin/env python3
"""Installs a build under a fresh prefix with cmake --install and checks what
lands there: the programs in bin/, their manual pages in share/man/man1/ and
the examples in share/doc/stream2trs/examples/, that the installed program
converts each installed example into the rewriting system shipped beside it,
and that the installed trs2ari writes that system in ARI.

Usage: install_layout.py CMAKE BUILD_DIR EXAMPLES_DIR"""

import os
import subprocess
import sys
import tempfile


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
        for path in (program, page, installed, converter, converter_page, prover, prover_page):
            if not os.path.exists(path):
                failures.append(f"missing: {os.path.relpath(path, prefix)}")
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
    for failure in failures:
        print(failure)
    print("install: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
