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
import resource
import subprocess
import sys
import tempfile

SEEDS = range(1, 26)  # accepted specifications made by the generator
# Names that some reader of ARI cannot take bare, or at all, and names that a
# new name might take.
ODD_NAMES = [
    b"a:b", b"x:xs", b"->", b"->x", b"a->b", b"2x", b"0x", b"_", b"!", b"~", b'"', b"a#b",
    b"fun", b"rule", b"let", b"TRS", b"CTRS", b"ETRS", b"CSTRS", b"oriented", b"entrypoint",
    b"a|b", b"|0|", b"|", b"a;b", b";", b"\\", b"a\tb", b"tab\t", b"a\rb", b"a\x00b", b"\x7f",
    b"\xc3\xa9", b"\xc3\xbcn\xc3\xab", b"\xff", b"cons", b"cons1", b"s_", b"empty", b"",
]


def plain_rules(text):
    """The variables and rules of a plain system, terms as (name, args). The
    empty name stands where an argument list holds no name, as in f(a,), and
    before "(" where a term is due."""
    tokens = re.findall(r"[(),]|[^ \n(),]+", text)
    at = 0

    def take():
        nonlocal at
        at += 1
        return tokens[at - 1]

    def term(in_arguments):
        if tokens[at] == "(" or (in_arguments and tokens[at] in ",)"):
            name = ""
        else:
            name = take()
            assert name not in "(),", f"a term expected, {name!r} found"
        args = []
        if at < len(tokens) and tokens[at] == "(":
            take()
            if tokens[at] == ")":
                take()
            else:
                while True:
                    args.append(term(True))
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
                left = term(False)
                # The arrow may run into the right-hand side, as in f(x)->g(x).
                arrow = tokens[at]
                assert arrow.startswith("->"), f"an arrow expected, {arrow!r} found"
                if arrow == "->":
                    take()
                else:
                    tokens[at] = arrow[2:]
                rules.append((left, term(False)))
            take()
    return variables, rules


SIMPLE = re.compile(r"[A-Za-z][A-Za-z0-9~!@$%^&*_\-+=<>.?/]*")
# Words that ARI's readers take as their own, bare: its keywords and the
# words that one reader or another reserves, and SMT-LIB 2.6's reserved words
# and command names.
RESERVED = {
    "fun", "rule", "format", "sort", "theory", "define-fun", "prule",
    "TRS", "CTRS", "ETRS", "CSTRS", "oriented", "entrypoint",
    "!", "_", "as", "BINARY", "DECIMAL", "exists", "HEXADECIMAL", "forall", "let", "match",
    "NUMERAL", "par", "STRING",
    "assert", "check-sat", "check-sat-assuming", "declare-const", "declare-datatype",
    "declare-datatypes", "declare-fun", "declare-sort", "define-fun-rec", "define-funs-rec",
    "define-sort", "echo", "exit", "get-assertions", "get-assignment", "get-info", "get-model",
    "get-option", "get-proof", "get-unsat-assumptions", "get-unsat-core", "get-value", "pop",
    "push", "reset", "reset-assertions", "set-info", "set-logic", "set-option",
}
# What every reader takes between bars: printable ASCII but the blank and
# the characters that end a name or a comment, or escape, for some reader.
QUOTABLE = re.compile(r"[!-~]+")
NOT_QUOTABLE = set(";:()|\\")
RENAMED = re.compile(r'; renamed "((?:[ !#-\[\]-~]|\\x[0-9a-f]{2})*)" to (\S+)')


def spelling(name):
    """How ARI must write a name: 'bare', 'quoted' or 'renamed'."""
    if SIMPLE.fullmatch(name) and name not in RESERVED:
        return "bare"
    if QUOTABLE.fullmatch(name) and not NOT_QUOTABLE & set(name):
        return "quoted"
    return "renamed"


def ari_system(text):
    """Reads an ARI text back: its renamings, its declarations in order and its
    rules, with every name as the plain text has it. Raises AssertionError
    where the text is not well formed."""
    assert text.endswith("\n"), "the last line has no line feed"
    lines = text.split("\n")[:-1]
    original = {}  # new name -> the name it stands for
    renamings = []
    while lines and lines[0].startswith(";"):
        match = RENAMED.fullmatch(lines.pop(0))
        assert match, "a comment that is no renaming"
        old = re.sub(r"\\x([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), match.group(1))
        new = match.group(2)
        assert spelling(new) == "bare", f"the new name {new!r} cannot stand bare"
        assert new not in original, f"{new!r} stands for two names"
        assert spelling(old) == "renamed", f"{old!r} renamed though it has a spelling"
        assert old not in original.values(), f"{old!r} renamed twice"
        original[new] = old
        renamings.append((old, new))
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
        """A symbol or variable, written exactly as ARI must write it."""
        kind, name = item
        if kind == "bare" and name in original:
            return original[name]
        assert spelling(name) == kind, f"{name!r} written {kind}"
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

    return renamings, funs, [(term(l), term(r)) for l, r in rules]


def first_occurrences(rules, variables):
    """The function symbols with their arities, and every name, each in the
    order of first occurrence."""
    order, names = [], []

    def visit(term):
        name, args = term
        if name not in names:
            names.append(name)
            if name not in variables:
                order.append((name, len(args)))
        for a in args:
            visit(a)

    for left, right in rules:
        visit(left)
        visit(right)
    return order, names


def check_conversion(trs2ari, plain, label, failures):
    run = subprocess.run([trs2ari], input=plain, capture_output=True)
    if run.returncode != 0 or run.stderr:
        failures.append(f"{label}: status {run.returncode}, {run.stderr!r}")
        return
    text = plain.decode("latin-1")
    variables, rules = plain_rules(text)
    try:
        renamings, funs, ari_rules = ari_system(run.stdout.decode("latin-1"))
    except AssertionError as e:
        failures.append(f"{label}: not well-formed ARI: {e}")
        return
    symbols, names = first_occurrences(rules, variables)
    if ari_rules != rules:
        failures.append(f"{label}: the ARI rules differ from the plain ones")
    if funs != symbols:
        failures.append(f"{label}: the declarations are not the symbols in order of first use")
    # Exactly the names without a spelling are renamed, in the order of first
    # occurrence, and no new name is how another name of the system is written.
    if [old for old, _ in renamings] != [n for n in names if spelling(n) == "renamed"]:
        failures.append(f"{label}: renamed {[old for old, _ in renamings]!r}")
    clashes = {new for _, new in renamings} & set(names)
    if clashes:
        failures.append(f"{label}: new names that the system already has: {sorted(clashes)!r}")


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

    # Writing to a full device, reading past a limit of memory, and names
    # that must not break the one-line message.
    def limited_memory():
        resource.setrlimit(resource.RLIMIT_AS, (64 << 20, 64 << 20))

    with open("/dev/full", "wb") as full:
        for option in ("--help", "--version"):
            run = subprocess.run([trs2ari, option], stdout=full, stderr=subprocess.PIPE)
            expected = f"trs2ari: cannot write standard output: {os.strerror(errno.ENOSPC)}\n"
            if run.returncode != 2 or run.stderr != expected.encode():
                failures.append(f"{option} to a full device: status {run.returncode}, {run.stderr!r}")
        run = subprocess.run([trs2ari], input=SMALL_PLAIN, stdout=full, stderr=subprocess.PIPE)
        if run.returncode != 2 or not run.stderr.startswith(b"trs2ari: cannot write standard output: "):
            failures.append(f"a system to a full device: status {run.returncode}, {run.stderr!r}")
    # A program built with a sanitizer cannot start in 64 MiB of address
    # space at all; it is tested by the plain build.
    probe = subprocess.run([trs2ari, "--version"], capture_output=True, preexec_fn=limited_memory)
    memory_rows = (("a long name", 100_000_000), ("a wide term", 30_000_000))
    if probe.returncode != 0:
        print("trs2ari: the rows of limited memory are skipped: the program cannot start in 64 MiB")
        memory_rows = ()
    for label, size in memory_rows:
        plain = b"\0" * size if label == "a long name" else b"(RULES f(" + b"a," * (size // 2) + b"a) -> a)"
        run = subprocess.run([trs2ari], input=plain, capture_output=True, preexec_fn=limited_memory)
        if run.returncode != 2 or run.stdout or run.stderr != b"trs2ari: not enough memory for this input\n":
            failures.append(f"{label} in 64 MiB: status {run.returncode}, {run.stderr[:200]!r}")

    with tempfile.TemporaryDirectory(prefix="trs2ari-") as tmp:
        for name in ("-x", "--", "a\nb"):
            with open(os.path.join(tmp, name), "wb") as f:
                f.write(SMALL_PLAIN)
        rows = [
            ("-- takes a file that starts with -", ["--", "-x"], 0, SMALL_ARI, b""),
            ("-- takes a file named --", ["--", "--"], 0, SMALL_ARI, b""),
            ("-- then -: standard input", ["--", "-"], 0, SMALL_ARI, b""),
            ("an option after --", ["--", "--help", "x"], 2, b"",
             b"trs2ari: one file at most (try --help)\n"),
            ("a line feed in a file name", ["no\nsuch"], 2, b"",
             f"trs2ari: cannot read no\\x0asuch: {os.strerror(errno.ENOENT)}\n".encode()),
            ("a line feed in an option", ["-\n"], 2, b"", b"trs2ari: unknown option -\\x0a (try --help)\n"),
        ]
        for label, args, status, stdout, stderr in rows:
            run = subprocess.run([os.path.abspath(trs2ari), *args], input=SMALL_PLAIN,
                                 capture_output=True, cwd=tmp)
            if (run.returncode, run.stdout, run.stderr) != (status, stdout, stderr):
                failures.append(f"{label}: status {run.returncode}, {run.stdout!r}, {run.stderr!r}")
        run = subprocess.run([os.path.abspath(trs2ari), "a\nb"], cwd=tmp, capture_output=True)
        if run.returncode != 0 or run.stdout != SMALL_ARI:
            failures.append(f"a file with a line feed in its name: status {run.returncode}")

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

    # Specifications whose own names are odd: each as a constant stream and
    # as a function of one stream, through stream2trs and then trs2ari.
    for name in ODD_NAMES:
        for template, arity in ((b"N = :(1,N)\n*\n", 0), (b"N(:(x,xs)) = :(x,N(xs))\n*\n", 1)):
            if arity == 0 and name == b"":
                continue  # hd() would be the constant hd: the plain text cannot say it
            plain = subprocess.run([stream2trs], input=template.replace(b"N", name),
                                   capture_output=True).stdout
            label = f"the name {name!r} of arity {arity}"
            if not plain.startswith(b"(VAR"):
                failures.append(f"{label}: stream2trs rejected it")
                continue
            check_conversion(trs2ari, plain, label, failures)

    # All of them in one specification, a ring of constant streams, so that
    # new names must keep apart from each other and from the names kept.
    ring = [name for name in ODD_NAMES if name]
    spec = b"".join(name + b" = :(0," + ring[(i + 1) % len(ring)] + b")\n"
                    for i, name in enumerate(ring)) + b"*\n"
    plain = subprocess.run([stream2trs], input=spec, capture_output=True).stdout
    if plain.startswith(b"(VAR"):
        check_conversion(trs2ari, plain, "all odd names at once", failures)
    else:
        failures.append(f"all odd names at once: stream2trs gave {plain[:60]!r}")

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
