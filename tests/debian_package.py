#!/usr/bin/env python3
"""Builds the Debian package of a build with cpack -G DEB, unpacks it with
dpkg-deb -x into a temporary folder (never into the system), checks that
the unpacked programs are stripped and that the licence is there only as the
copyright file, runs the unpacked program on every unpacked example against
the rewriting system shipped beside it, and runs lintian on the package,
which must report no error. Lintian's warnings are printed.

Usage: debian_package.py CPACK BUILD_DIR

Without dpkg-deb or lintian the test is skipped (status 77), and fails when
the environment variable CI is "true"."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from install_layout import unstripped


def main():
    if len(sys.argv) != 3:
        print("usage: debian_package.py CPACK BUILD_DIR", file=sys.stderr)
        return 2
    cpack, build = sys.argv[1:]
    missing = [tool for tool in ("dpkg-deb", "lintian") if shutil.which(tool) is None]
    if missing:
        if os.environ.get("CI") == "true":
            print(f"{' and '.join(missing)} not on PATH, and CI needs this test to run")
            return 1
        print(f"{' and '.join(missing)} not on PATH: skipped")
        return 77

    failures = []
    with tempfile.TemporaryDirectory(prefix="stream2trs-deb-") as tmp:
        made = subprocess.run([cpack, "-G", "DEB", "-B", tmp, "--config",
                               os.path.join(build, "CPackConfig.cmake")],
                              capture_output=True, text=True)
        packages = glob.glob(os.path.join(tmp, "*.deb"))
        if made.returncode != 0 or len(packages) != 1:
            print(f"cpack made {packages}:\n{made.stdout}{made.stderr}")
            return 1
        package = packages[0]
        if not re.fullmatch(r"stream2trs_\d+\.\d+\.\d+_[a-z0-9]+\.deb", os.path.basename(package)):
            failures.append(f"package name {os.path.basename(package)}")

        fields = {}
        for field in ("Package", "Section", "Maintainer", "Description", "Depends"):
            fields[field] = subprocess.run(["dpkg-deb", "-f", package, field],
                                           capture_output=True, text=True).stdout.strip()
        for field in ("Package", "Section", "Maintainer", "Description"):
            if not fields[field]:
                failures.append(f"the package has no {field} field")
        if fields["Depends"]:
            failures.append(f"a static program needs no other package: Depends {fields['Depends']}")

        root = os.path.join(tmp, "root")
        subprocess.run(["dpkg-deb", "-x", package, root], check=True)
        program = os.path.join(root, "usr", "bin", "stream2trs")
        examples = os.path.join(root, "usr", "share", "doc", "stream2trs", "examples")
        specs = sorted(glob.glob(os.path.join(examples, "*.spec")))
        if not os.access(program, os.X_OK) or not specs:
            failures.append("the package holds no program or no examples")
        for spec in specs:
            with open(spec, "rb") as stdin:
                out = subprocess.run([program], stdin=stdin, capture_output=True).stdout
            with open(spec[:-len(".spec")] + ".trs", "rb") as shipped:
                if out != shipped.read():
                    failures.append(f"the unpacked program gives another system for "
                                    f"{os.path.basename(spec)}")
        converter = os.path.join(root, "usr", "bin", "trs2ari")
        if specs and os.access(converter, os.X_OK):
            ari = subprocess.run([converter, specs[0][:-len(".spec")] + ".trs"], capture_output=True)
            if ari.returncode != 0 or not ari.stdout.startswith(b"; renamed \":\" to cons\n(format TRS)\n"):
                failures.append("the unpacked trs2ari does not convert an unpacked example")
        else:
            failures.append("the package holds no trs2ari")
        prover = os.path.join(root, "usr", "bin", "trsprove")
        zip_system = os.path.join(examples, "zip.trs")
        if os.access(prover, os.X_OK) and os.path.exists(zip_system):
            answer = subprocess.run([prover, zip_system], capture_output=True)
            if answer.returncode != 0 or not answer.stdout.startswith(b"YES\n"):
                failures.append("the unpacked trsprove does not prove the zip example")
        else:
            failures.append("the package holds no trsprove")
        for name in ("stream2trs", "trs2ari", "trsprove", "welldefined"):
            path = os.path.join(root, "usr", "bin", name)
            fault = unstripped(path) if os.path.isfile(path) else None
            if fault:
                failures.append(f"the package's usr/bin/{name} is not stripped: {fault}")
        if os.path.exists(os.path.join(root, "usr", "share", "doc", "stream2trs", "LICENSE")):
            failures.append("the package carries LICENSE beside its copyright file")
        for page in ("usr/share/man/man1/stream2trs.1.gz", "usr/share/man/man1/trs2ari.1.gz",
                     "usr/share/man/man1/trsprove.1.gz", "usr/share/man/man1/welldefined.1.gz",
                     "usr/share/doc/stream2trs/copyright"):
            if not os.path.isfile(os.path.join(root, page)):
                failures.append(f"the package lacks {page}")

        lint = subprocess.run(["lintian", "--fail-on", "error", package],
                              capture_output=True, text=True)
        report = [line for line in lint.stdout.splitlines() if re.match(r"[EWI]: ", line)]
        for line in report:
            print("lintian: " + line)
        if lint.returncode != 0 or any(line.startswith("E: ") for line in report):
            failures.append(f"lintian reports errors (status {lint.returncode})\n{lint.stderr}")

    for failure in failures:
        print(failure)
    print("package: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
