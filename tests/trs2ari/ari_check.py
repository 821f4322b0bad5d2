#!/usr/bin/env python3
"""End-to-end checks of trs2ari: its command line (--help, --version, usage
errors, a file that cannot be read, bad input), every example's rewriting
system, and many accepted specifications run through stream2trs and then
trs2ari. Each ARI text is read back by a reader of this file's own, which
checks its form and that it holds exactly the rules of the plain text.

Usage: ari_check.py TRS2ARI STREAM2TRS EXAMPLES_DIR GENERATOR"""

import errno
import os
import re
import subprocess
import sys
import tempfile

SEEDS = range(1, 26)  # accepted specifications made by the generator


def plain_rules(text):
    """The variables and rules of a plain system, terms as (name, args)."""
    tokens = re.findall(r"[(),]|->|[^ \n(),]+", text)
    at = 0

    def take():
        nonlocal at
        at += 1
        return tokens[at - 1]

    def term():
        name = take()
        args = []
        if at < len(tokens) and tokens[at] == "(":
            take()
            if tokens[at] == ")":
                take()
            else:
                while True:
                    args.append(term())
                    if take() == ")":
                        break
        return (name, tuple(args))

    variables, rules = set(), []
    while at < len(tokens):
        assert take() == "("
        section = take()
        if section == "VAR":
            while tokens[at] != ")":
                variables.add(take())
            take()
        elif section == "RULES":
            while tokens[at] != ")":
                left = term()
                assert take() == "->"
                rules.append((left, term()))
            take()
    return variables, rules


SIMPLE = re.compile(r"[A-Za-z][A-Za-z0-9~!@$%^&*_\-+=<>.?/]*")
# Words that ARI reads as its own, bare: its keywords, and SMT-LIB 2.6's
# reserved words and command names.
RESERVED = {
    "fun", "rule", "format", "sort", "theory", "define-fun", "prule",
    "!", "_", "as", "BINARY", "DECIMAL", "exists", "HEXADECIMAL", "forall", "let", "match",
    "NUMERAL", "par", "STRING",
    "assert", "check-sat", "check-sat-assuming", "declare-const", "declare-datatype",
    "declare-datatypes", "declare-fun", "declare-sort", "define-fun-rec", "define-funs-rec",
    "define-sort", "echo", "exit", "get-assertions", "get-assignment", "get-info", "get-model",
    "get-option", "get-proof", "get-unsat-assumptions", "get-unsat-core", "get-value", "pop",
    "push", "reset", "reset-assertions", "set-info", "set-logic", "set-option",
}


def ari_system(text):
    """Reads an ARI text back: its declarations in order and its rules, names
    unquoted. Raises AssertionError where the text is not well formed."""
    assert text.endswith("\n"), "the last line has no line feed"
    lines = text.split("\n")[:-1]
    assert lines[0] == "(format TRS)", lines[0]
    funs, rules = [], []

    def parse(line):
        tokens = re.findall(r"\(|\)|\|[^|\\]*\||[^\s()|]+", line)
        assert "".join(tokens) == line.replace(" ", ""), f"stray text in {line!r}"
        at = 0

        def expr():
            nonlocal at
            token = tokens[at]
            at += 1
            if token == "(":
                items = []
                while tokens[at] != ")":
                    items.append(expr())
                at += 1
                return items
            if token.startswith("|"):
                return ("quoted", token[1:-1])
            return ("bare", token)

        result = expr()
        assert at == len(tokens), f"text after the expression in {line!r}"
        return result

    def name_of(item):
        """A symbol or variable: bare only when ARI allows it bare."""
        kind, name = item
        if kind == "bare":
            assert SIMPLE.fullmatch(name) and name not in RESERVED, f"bare {name!r}"
        return name

    for line in lines[1:]:
        item = parse(line)
        head = item[0][1]
        if head == "fun":
            assert not rules, "a declaration after the rules"
            funs.append((name_of(item[1]), int(item[2][1])))
        elif head == "rule":
            rules.append((item[1], item[2]))
        else:
            raise AssertionError(f"unknown line {line!r}")
    declared = dict(funs)
    assert len(declared) == len(funs), "a symbol declared twice"

    def term(expr):
        if isinstance(expr, list):
            name, args = name_of(expr[0]), tuple(term(e) for e in expr[1:])
            assert declared.get(name) == len(args), f"{name} used with {len(args)} arguments"
            return (name, args)
        name = name_of(expr)
        if name in declared:
            assert declared[name] == 0, f"{name} used as a constant"
        return (name, ())

    return funs, [(term(l), term(r)) for l, r in rules]


def first_occurrences(rules, variables):
    order = []

    def visit(term):
        name, args = term
        if name not in variables and name not in [n for n, _ in order]:
            order.append((name, len(args)))
        for a in args:
            visit(a)

    for left, right in rules:
        visit(left)
        visit(right)
    return order


def check_conversion(trs2ari, plain, label, failures):
    run = subprocess.run([trs2ari], input=plain, capture_output=True)
    if run.returncode != 0 or run.stderr:
        failures.append(f"{label}: status {run.returncode}, {run.stderr!r}")
        return
    text = plain.decode("latin-1")
    variables, rules = plain_rules(text)
    try:
        funs, ari_rules = ari_system(run.stdout.decode("latin-1"))
    except AssertionError as e:
        failures.append(f"{label}: not well-formed ARI: {e}")
        return
    if ari_rules != rules:
        failures.append(f"{label}: the ARI rules differ from the plain ones")
    if funs != first_occurrences(rules, variables):
        failures.append(f"{label}: the declarations are not the symbols in order of first use")


# A small system and its ARI text, for the rows that only vary the command.
SMALL_PLAIN = b"(VAR x)\n(RULES f(x) -> x)\n"
SMALL_ARI = b"(format TRS)\n(fun f 1)\n(rule (f x) x)\n"


def command_rows(trs2ari):
    """(label, arguments, standard input, status, exact stdout or None, exact stderr)."""
    missing = "/no/such/file.trs"
    return [
        ("- is standard input", ["-"], SMALL_PLAIN, 0, SMALL_ARI, b""),
        ("bad input through -", ["-"], b"(VAR x)\n(RULES x -> a)\n", 1, b"",
         b"trs2ari: 2:8: the left-hand side is a variable\n"),
        ("- and a file", ["-", missing], b"", 2, b"",
         b"trs2ari: one file at most (try --help)\n"),
        ("a file and -", [missing, "-"], b"", 2, b"",
         b"trs2ari: one file at most (try --help)\n"),
        ("--help", ["--help"], b"", 0, None, b""),
        ("--version", ["--version"], b"", 0, re.compile(rb"trs2ari \d+\.\d+\.\d+\n\Z"), b""),
        ("unknown option", ["-x"], b"", 2, b"", b"trs2ari: unknown option -x (try --help)\n"),
        ("two files", ["a", "b"], b"", 2, b"", b"trs2ari: one file at most (try --help)\n"),
        ("a file that cannot be read", [missing], b"", 2, b"",
         f"trs2ari: cannot read {missing}: {os.strerror(errno.ENOENT)}\n".encode()),
        ("bad input", [], b"(VAR x)\n(RULES x -> a)\n", 1, b"",
         b"trs2ari: 2:8: the left-hand side is a variable\n"),
        ("bad input after good rules", [], b"(RULES\nf -> g\nh(a) -> h(a,b)\n)\n", 1, b"",
         b"trs2ari: 3:9: symbol h has 2 arguments here but 1 at 3:1\n"),
    ]


def main():
    if len(sys.argv) != 5:
        print("usage: ari_check.py TRS2ARI STREAM2TRS EXAMPLES_DIR GENERATOR", file=sys.stderr)
        return 2
    trs2ari, stream2trs, examples, generator = sys.argv[1:]
    failures = []

    for label, args, stdin, status, stdout, stderr in command_rows(trs2ari):
        run = subprocess.run([trs2ari, *args], input=stdin, capture_output=True)
        if run.returncode != status:
            failures.append(f"{label}: status {run.returncode}, expected {status}")
        if isinstance(stdout, bytes) and run.stdout != stdout:
            failures.append(f"{label}: standard output {run.stdout!r}")
        if isinstance(stdout, re.Pattern) and not stdout.match(run.stdout):
            failures.append(f"{label}: standard output {run.stdout!r}")
        if label == "--help" and not run.stdout.startswith(b"Usage: trs2ari"):
            failures.append(f"--help printed {run.stdout[:60]!r}")
        if run.stderr != stderr:
            failures.append(f"{label}: standard error {run.stderr!r}, expected {stderr!r}")

    # "-" is standard input also when it cannot be read, and a file of that
    # name is still read by its path.
    with tempfile.TemporaryDirectory(prefix="trs2ari-") as tmp:
        directory = os.open(tmp, os.O_RDONLY)
        try:
            run = subprocess.run([trs2ari, "-"], stdin=directory, capture_output=True)
        finally:
            os.close(directory)
        expected = f"trs2ari: cannot read standard input: {os.strerror(errno.EISDIR)}\n"
        if run.returncode != 2 or run.stdout or run.stderr != expected.encode():
            failures.append(f"- on a directory: status {run.returncode}, {run.stderr!r}")
        with open(os.path.join(tmp, "-"), "wb") as f:
            f.write(SMALL_PLAIN)
        run = subprocess.run([os.path.abspath(trs2ari), "./-"], cwd=tmp,
                             stdin=subprocess.DEVNULL, capture_output=True)
        if run.returncode != 0 or run.stdout != SMALL_ARI:
            failures.append(f"a file named - given as ./-: status {run.returncode}, "
                            f"{run.stdout!r} {run.stderr!r}")

    for name in sorted(os.listdir(examples)):
        if name.endswith(".trs"):
            path = os.path.join(examples, name)
            by_file = subprocess.run([trs2ari, path], capture_output=True)
            with open(path, "rb") as f:
                plain = f.read()
            by_pipe = subprocess.run([trs2ari], input=plain, capture_output=True)
            by_dash = subprocess.run([trs2ari, "-"], input=plain, capture_output=True)
            if by_file.stdout != by_pipe.stdout or by_file.returncode != 0:
                failures.append(f"{name}: the file and standard input give other results")
            if by_dash.stdout != by_pipe.stdout or by_dash.returncode != 0:
                failures.append(f"{name}: - and standard input give other results")
            check_conversion(trs2ari, plain, name, failures)
        if name.endswith(".spec"):
            with open(os.path.join(examples, name), "rb") as f:
                plain = subprocess.run([stream2trs], stdin=f, capture_output=True).stdout
            check_conversion(trs2ari, plain, name + " through stream2trs", failures)

    # Every reserved word as a symbol's name: ARI must get each one quoted.
    reserved_rules = "".join(f"{word} -> a\n" for word in sorted(RESERVED))
    check_conversion(trs2ari, f"(RULES\n{reserved_rules})\n".encode(), "reserved words",
                     failures)

    for seed in SEEDS:
        spec = subprocess.run([sys.executable, generator, str(seed)], capture_output=True,
                              check=True).stdout
        plain = subprocess.run([stream2trs], input=spec, capture_output=True).stdout
        if not plain.startswith(b"(VAR"):
            failures.append(f"seed {seed}: the generated specification was rejected")
            continue
        check_conversion(trs2ari, plain, f"seed {seed}", failures)

    for failure in failures:
        print(failure)
    print("trs2ari: " + ("ok" if not failures else f"{len(failures)} faults"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
