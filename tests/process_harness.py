#!/usr/bin/env python3
"""Runs stream2trs under conditions that a case file cannot express: standard
input or output closed, full or broken, a file-size limit, input through a
pipe, what a command after the program still finds on standard input,
standard error closed or full, the signal dispositions it inherits, the
name it is invoked under and the arguments it is given.

Usage: process_harness.py PROGRAM LAUNCHER

LAUNCHER is launch_with_argv, which starts a program with a chosen argument
vector (or an empty one).

Each row of ROWS names its input and arguments, how standard input, output
and error are set up, and the exact outcome: the bytes that reach standard
output, the one line on standard error (only the hex code location is
matched by pattern; nothing is looked at when standard error is closed or
full) and the exit status or the terminating signal, within the row's time
limit.  A row whose setup this machine cannot provide (no mount permission,
no file-size limit) is skipped, and fails when the environment variable CI
is "true".  The exit status is 0 when every row passed, 1 when any failed,
and 77 (skipped) when some were skipped and none failed."""

import contextlib
import dataclasses
import errno
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import threading
from typing import Callable, Optional

HEX_LOCATION = rb"(?:[1-9a-f][0-9a-f]*|0)"

# A specification whose output has nine lines, so that a failure can be
# arranged part-way through it.
SPEC = b"f(:(x,xs)) = :(x,g(xs))\ng(xs) = f(xs)\n*\n"
SPEC_OUTPUT_LINES = [
    b"(VAR xs x)\n",
    b"(RULES\n",
    b"hd(f(xs)) -> hd(xs)\n",
    b"tl(f(xs)) -> g(tl(xs))\n",
    b"hd(g(xs)) -> hd(f(xs))\n",
    b"tl(g(xs)) -> tl(f(xs))\n",
    b"hd(:(x,xs)) -> x\n",
    b"tl(:(x,xs)) -> xs\n",
    b")\n",
]
SPEC_OUTPUT = b"".join(SPEC_OUTPUT_LINES)
# The first three lines, after which the fourth is the one that fails.
FIRST_THREE = b"".join(SPEC_OUTPUT_LINES[:3])
# How much of the fourth line fits when a write is cut inside it.
PART_OF_FOURTH = 10
assert PART_OF_FOURTH < len(SPEC_OUTPUT_LINES[3]) - 1

TMPFS_BYTES = 4096

# Text after the terminator line, which the program must leave unread.
REST = b"not read: f(x,\n* nor this\n"
# More text after the terminator than the reader takes in one read.
LONG_REST = b"g(xs) = unread\n" * 20000
# A terminator line longer than a stored line: its tail is skipped up to its
# line feed, and no further.
LONG_TERMINATOR_SPEC = SPEC[:-2] + b"*" + b"t" * 300 + b"\n"
# 101 lines none of which is a terminator line.
HUNDRED_AND_ONE_LINES = b"f(xs) = xs\n" * 101

# What --help prints, byte for byte.
USAGE = (b"Usage: stream2trs [--explain] [FILE]\n"
         b"Reads a stream specification from FILE, or standard input when there is\n"
         b"none or it is \"-\", one equation a line, ended by a line that starts with\n"
         b"\"*\", and writes on standard output the term rewriting system derived\n"
         b"from it, or the lines that say why it was rejected. The exit status is 0\n"
         b"for either, and 42 when the run stopped at once (on too many lines or\n"
         b"names, or input without a line starting with \"*\"), with one line on\n"
         b"standard error.\n"
         b"\n"
         b"  --explain  also write on standard error what was found and where, as\n"
         b"             FILE:LINE:COLUMN: error: TEXT (or warning, or note), and end\n"
         b"             with the status 0 when accepted, 1 when rejected\n"
         b"  --help     show this text and exit\n"
         b"  --version  show the version and exit\n")


def project_version():
    """The version the build gives the program, from the project's CMakeLists.txt."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "CMakeLists.txt")
    with open(path) as f:
        found = re.search(r"project\(stream2trs\s+VERSION\s+(\d+\.\d+\.\d+)", f.read())
    assert found, f"no project version in {path}"
    return found.group(1)


# What --version prints.
VERSION_LINE = f"stream2trs {project_version()}\n".encode()


class Skip(Exception):
    """The setup of a row is not available on this machine."""


@dataclasses.dataclass
class Output:
    """Where the child's standard output goes: the descriptor to give it (None
    to close it), and a function that returns the bytes that arrived there
    (None when they cannot be observed)."""
    fd: Optional[int]
    collect: Optional[Callable[[], bytes]]


@dataclasses.dataclass
class Row:
    name: str
    input: bytes
    expected_stdout: Optional[bytes]  # None: the device keeps nothing to read back
    # The stop line's message and code; None when nothing goes to standard
    # error.  The system's text of an error number is appended in brackets.
    stop_message: Optional[str] = None
    stop_code: Optional[int] = None
    stop_errno: Optional[int] = None
    exit_status: int = 42
    end_signal: Optional[int] = None  # the signal expected to end the run instead
    stdin: str = "file"  # "file", "pipe", "directory" or "closed"
    # For a file: what a command run after the program, on the same standard
    # input, must still read (the tail of `input`); None to not look.
    rest: Optional[bytes] = None
    stdout: str = "file"  # see open_output
    stdout_room: int = 0  # bytes that fit on the full filesystem / under the limit
    sigpipe: int = signal.SIG_DFL
    sigxfsz: int = signal.SIG_DFL
    invocation: str = "absolute"  # see command_for
    argv0: str = ""  # for invocation "launcher"
    arguments: tuple = ()  # after argv[0]
    stderr: str = "pipe"  # "pipe", "closed" or "dev_full"
    time_limit: float = 60  # seconds until the run counts as hanging
    # The one line of a usage error, after "stream2trs: "; None for none.
    usage_error: Optional[str] = None


ROWS = [
    # Write failures.  Nothing of the first line can be written.
    Row("stdout_on_dev_full", SPEC, None,
        "error when writing to Output", 466, stdout="dev_full"),
    Row("stdout_closed", SPEC, None,
        "error when writing to Output", 466, errno.EBADF, stdout="closed"),
    Row("broken_pipe_with_sigpipe_ignored", SPEC, None,
        "error when writing to Output", 466, stdout="broken_pipe",
        sigpipe=signal.SIG_IGN),
    Row("broken_pipe_with_sigpipe_default", SPEC, None,
        end_signal=signal.SIGPIPE, stdout="broken_pipe", sigpipe=signal.SIG_DFL),
    # A full filesystem: the lines before the failing one stay written, and
    # the stop says whether part of the failing line got out.
    Row("filesystem_full_at_line_boundary", SPEC, FIRST_THREE,
        "error when writing to Output", 466, stdout="tmpfs",
        stdout_room=len(FIRST_THREE)),
    Row("filesystem_full_inside_a_line", SPEC,
        FIRST_THREE + SPEC_OUTPUT_LINES[3][:PART_OF_FOURTH],
        "cannot write all the data to Output", 467, stdout="tmpfs",
        stdout_room=len(FIRST_THREE) + PART_OF_FOURTH),
    # A file-size limit is neither a full device nor a broken pipe: the error
    # text is shown even after part of the line was written.
    Row("file_size_limit_at_line_boundary", SPEC, FIRST_THREE,
        "error when writing to Output", 466, errno.EFBIG, stdout="rlimit",
        stdout_room=len(FIRST_THREE), sigxfsz=signal.SIG_IGN),
    Row("file_size_limit_inside_a_line", SPEC,
        FIRST_THREE + SPEC_OUTPUT_LINES[3][:PART_OF_FOURTH],
        "error when writing to Output", 466, errno.EFBIG, stdout="rlimit",
        stdout_room=len(FIRST_THREE) + PART_OF_FOURTH, sigxfsz=signal.SIG_IGN),
    Row("file_size_limit_with_sigxfsz_default", SPEC,
        FIRST_THREE + SPEC_OUTPUT_LINES[3][:PART_OF_FOURTH],
        end_signal=signal.SIGXFSZ, stdout="rlimit",
        stdout_room=len(FIRST_THREE) + PART_OF_FOURTH, sigxfsz=signal.SIG_DFL),
    # A file that can hold everything but the closing line gets every line
    # before it; the closing line fails whole.
    Row("filesystem_full_before_last_line", SPEC, SPEC_OUTPUT[:-2],
        "error when writing to Output", 466, stdout="tmpfs",
        stdout_room=len(SPEC_OUTPUT) - 2),
    # Read failures.
    Row("stdin_is_a_directory", b"", b"",
        "error when reading from Input", 464, errno.EISDIR, stdin="directory"),
    Row("stdin_closed", b"", b"",
        "error when reading from Input", 464, errno.EBADF, stdin="closed"),
    # Input that ends before its terminator line: nothing is converted.
    # The case files show it for a file; a pipe ends the same way.
    Row("empty_input_through_a_pipe", b"", b"",
        "attempt to read past end of Input", 454, stdin="pipe"),
    Row("input_without_terminator_through_a_pipe", SPEC[:-2], b"",
        "attempt to read past end of Input", 454, stdin="pipe"),
    # 101 lines and then the end of input: the 102nd line is never asked
    # for, so this is the range stop, not the end-of-input stop.
    Row("hundred_and_one_lines_then_end_of_input", HUNDRED_AND_ONE_LINES, b"",
        "value out of range", 300),
    Row("hundred_and_one_lines_then_end_of_a_pipe", HUNDRED_AND_ONE_LINES[:-1], b"",
        "value out of range", 300, stdin="pipe"),
    # Nothing after the terminator line is consumed: a command that reads
    # the same file after the program finds the rest in place.
    Row("rest_of_file_left_after_the_terminator_line", SPEC + REST, SPEC_OUTPUT,
        exit_status=0, rest=REST),
    Row("rest_of_file_beyond_one_read_left_in_place", SPEC + LONG_REST, SPEC_OUTPUT,
        exit_status=0, rest=LONG_REST),
    Row("long_terminator_line_read_up_to_its_line_feed", LONG_TERMINATOR_SPEC + REST,
        SPEC_OUTPUT, exit_status=0, rest=REST),
    Row("terminator_at_end_of_file_leaves_nothing", SPEC[:-1], SPEC_OUTPUT,
        exit_status=0, rest=b""),
    # Through a pipe the unread rest cannot be handed back, and the output
    # is the same.
    Row("rest_after_the_terminator_line_through_a_pipe", SPEC + REST, SPEC_OUTPUT,
        exit_status=0, stdin="pipe"),
    Row("long_rest_through_a_pipe", SPEC + LONG_REST, SPEC_OUTPUT,
        exit_status=0, stdin="pipe"),
    Row("long_terminator_line_through_a_pipe", LONG_TERMINATOR_SPEC + REST, SPEC_OUTPUT,
        exit_status=0, stdin="pipe"),
    Row("terminator_at_end_of_a_pipe", SPEC[:-1], SPEC_OUTPUT,
        exit_status=0, stdin="pipe"),
    # A normal run through a file, so that the file setup itself is checked.
    Row("whole_output_fits_in_file", SPEC, SPEC_OUTPUT, exit_status=0,
        stdout="rlimit", stdout_room=len(SPEC_OUTPUT), sigxfsz=signal.SIG_IGN),
    # The name in the stop line is argv[0] as given, path included.
    Row("name_is_absolute_path", b"", b"",
        "attempt to read past end of Input", 454, invocation="absolute"),
    Row("name_is_relative_path", b"", b"",
        "attempt to read past end of Input", 454, invocation="relative"),
    Row("name_is_another_name", b"", b"",
        "attempt to read past end of Input", 454, invocation="launcher",
        argv0="another-name"),
    Row("name_keeps_a_path_that_does_not_exist", b"f(xs) = xs\n", b"",
        "attempt to read past end of Input", 454, invocation="launcher",
        argv0="/no/such/dir/s2t"),
    # A control byte in the name is written by its code: the line stays one.
    Row("name_with_a_line_feed", b"", b"",
        "attempt to read past end of Input", 454, invocation="launcher", argv0="a\nb\tc\x7f"),
    Row("name_is_empty_without_argv", b"", b"",
        "attempt to read past end of Input", 454, invocation="empty_argv"),
    # What Linux 5.18 and later hand over for an empty vector.
    Row("name_is_an_empty_first_argument", b"", b"",
        "attempt to read past end of Input", 454, invocation="launcher", argv0=""),
    # A stop line that cannot be written does not keep the program from
    # ending, at once and with the stop's status.
    Row("fatal_stop_with_stderr_closed", b"", b"", exit_status=42, stderr="closed",
        time_limit=10),
    Row("fatal_stop_with_stderr_on_dev_full", b"", b"", exit_status=42, stderr="dev_full",
        time_limit=10),
    Row("write_stop_with_stdout_and_stderr_on_dev_full", SPEC, None, exit_status=42,
        stdout="dev_full", stderr="dev_full", time_limit=10),
    # --help and --version wherever they stand before "--", the first of them
    # deciding; a file in place of standard input; anything else that looks
    # like an option is a usage error.
    Row("help", SPEC, USAGE, exit_status=0, arguments=("--help",)),
    Row("help_before_other_arguments", SPEC, USAGE, exit_status=0,
        arguments=("--help", "--version", "x")),
    Row("version", SPEC, VERSION_LINE, exit_status=0, arguments=("--version",)),
    Row("version_before_other_arguments", SPEC, VERSION_LINE, exit_status=0,
        arguments=("--version", "--help")),
    Row("help_after_a_file", SPEC, USAGE, exit_status=0, arguments=("x", "--help")),
    Row("an_option_as_the_name_is_not_one", SPEC, SPEC_OUTPUT, exit_status=0,
        invocation="launcher", argv0="--help"),
    Row("dash_is_standard_input", SPEC, SPEC_OUTPUT, exit_status=0, arguments=("-",)),
    Row("double_dash_alone", SPEC, SPEC_OUTPUT, exit_status=0, arguments=("--",)),
    Row("help_after_double_dash_is_a_file", SPEC, b"", exit_status=2, arguments=("--", "--help"),
        usage_error="cannot read --help: No such file or directory"),
    Row("file_in_place_of_standard_input", SPEC, SPEC_OUTPUT, exit_status=0,
        arguments=("/dev/stdin",)),
    Row("missing_file", SPEC, b"", exit_status=2, arguments=("/no/such/spec",),
        usage_error="cannot read /no/such/spec: No such file or directory"),
    Row("two_files", SPEC, b"", exit_status=2, arguments=("/dev/stdin", "/dev/stdin"),
        usage_error="one file at most (try --help)"),
    Row("empty_file_name", SPEC, b"", exit_status=2, arguments=("",),
        usage_error="the file name is empty"),
] + [
    # Anything else that starts with "-" is no option of the program.
    Row(f"unknown_option_{label}", SPEC, b"", exit_status=2, arguments=(argument, "--help"),
        usage_error=f"unknown option {argument} (try --help)")
    for label, argument in [("short_h", "-h"), ("single_dash_help", "-help"),
                            ("prefix_of_help", "--hel"), ("help_with_more", "--helpx"),
                            ("upper_case_help", "--HELP"), ("version_with_value", "--version=1")]
]


def command_for(row, program, launcher):
    """The command line, the working directory and the name the stop line
    must show."""
    absolute = os.path.abspath(program)
    arguments = list(row.arguments)
    if row.invocation == "absolute":
        return [absolute, *arguments], None, absolute
    if row.invocation == "relative":
        relative = "./" + os.path.basename(absolute)
        return [relative, *arguments], os.path.dirname(absolute), relative
    if row.invocation == "launcher":
        return [launcher, absolute, row.argv0, *arguments], None, row.argv0
    if row.invocation == "empty_argv":
        return [launcher, absolute, "--empty"], None, ""
    raise ValueError(row.invocation)


class HarnessError(Exception):
    """The harness could not clean up after a row."""


@contextlib.contextmanager
def tmpfs_file(room):
    """A file on a filesystem of TMPFS_BYTES, already filled so that only
    `room` more bytes fit; the descriptor is positioned at its end."""
    mount_point = tempfile.mkdtemp(prefix="stream2trs-full-")
    mounted = False
    fd = None

    def release():
        """Closes, unmounts and removes the mount point, each tried whatever
        happened before; returns what went wrong, or None."""
        problems = []
        if fd is not None:
            try:
                os.close(fd)
            except OSError as e:
                problems.append(f"cannot close the file on {mount_point}: {e}")
        if mounted:
            result = subprocess.run(["umount", mount_point], capture_output=True)
            if result.returncode != 0:
                problems.append(f"cannot unmount {mount_point}: "
                                + result.stderr.decode(errors="replace").strip())
                return "; ".join(problems)  # a mounted directory cannot be removed
        try:
            os.rmdir(mount_point)
        except OSError as e:
            problems.append(f"cannot remove {mount_point}: {e}")
        return "; ".join(problems) or None

    try:
        try:
            result = subprocess.run(
                ["mount", "-t", "tmpfs", "-o", f"size={TMPFS_BYTES}", "tmpfs", mount_point],
                capture_output=True)
        except FileNotFoundError:
            raise Skip("no mount command")
        if result.returncode != 0:
            raise Skip("cannot mount a tmpfs: " + result.stderr.decode(errors="replace").strip())
        mounted = True
        path = os.path.join(mount_point, "stdout")
        fd = os.open(path, os.O_RDWR | os.O_CREAT | os.O_TRUNC, 0o644)
        # Probe that exactly TMPFS_BYTES fit, then cut the file back so that
        # `room` bytes are left.
        if os.write(fd, b"#" * TMPFS_BYTES) != TMPFS_BYTES:
            raise Skip("the tmpfs does not hold its nominal size")
        try:
            os.write(fd, b"#")
        except OSError as e:
            if e.errno != errno.ENOSPC:
                raise
        else:
            raise Skip("the tmpfs holds more than its nominal size")
        filler = TMPFS_BYTES - room
        os.ftruncate(fd, filler)
        os.lseek(fd, filler, os.SEEK_SET)

        def collect():
            os.lseek(fd, filler, os.SEEK_SET)
            return read_all(fd)

        yield Output(fd, collect)
    except BaseException:
        # The first error is the one to report; a failed clean-up is shown
        # beside it, never in its place.
        problem = release()
        if problem:
            print(f"also: {problem}", file=sys.stderr)
        raise
    problem = release()
    if problem:
        raise HarnessError(problem)


def read_all(fd):
    chunks = []
    while True:
        chunk = os.read(fd, 65536)
        if not chunk:
            return b"".join(chunks)
        chunks.append(chunk)


@contextlib.contextmanager
def output_file(tmp):
    """A fresh file in `tmp` as standard output, read back from its start."""
    fd = os.open(os.path.join(tmp, "stdout"), os.O_RDWR | os.O_CREAT | os.O_TRUNC, 0o644)
    try:
        yield Output(fd, lambda: os.pread(fd, 1 << 20, 0))
    finally:
        os.close(fd)


@contextlib.contextmanager
def open_output(row, tmp):
    if row.stdout == "file":
        with output_file(tmp) as output:
            yield output
    elif row.stdout == "dev_full":
        if not os.path.exists("/dev/full"):
            raise Skip("no /dev/full")
        fd = os.open("/dev/full", os.O_WRONLY)
        try:
            yield Output(fd, None)
        finally:
            os.close(fd)
    elif row.stdout == "closed":
        yield Output(None, None)
    elif row.stdout == "broken_pipe":
        read_end, write_end = os.pipe()
        os.close(read_end)  # nobody will ever read: every write breaks
        try:
            yield Output(write_end, None)
        finally:
            os.close(write_end)
    elif row.stdout == "tmpfs":
        with tmpfs_file(row.stdout_room) as output:
            yield output
    elif row.stdout == "rlimit":
        if not hasattr(resource, "RLIMIT_FSIZE"):
            raise Skip("no RLIMIT_FSIZE")
        soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
        if hard != resource.RLIM_INFINITY and hard < row.stdout_room:
            raise Skip("the hard file-size limit is below what the row needs")
        with output_file(tmp) as output:
            yield output
    else:
        raise ValueError(row.stdout)


@contextlib.contextmanager
def open_error(row):
    """The descriptor to give the child as standard error: a pipe to read
    the stop line from, /dev/full, or None to close it."""
    if row.stderr == "pipe":
        yield subprocess.PIPE
    elif row.stderr == "dev_full":
        if not os.path.exists("/dev/full"):
            raise Skip("no /dev/full")
        fd = os.open("/dev/full", os.O_WRONLY)
        try:
            yield fd
        finally:
            os.close(fd)
    elif row.stderr == "closed":
        yield None
    else:
        raise ValueError(row.stderr)


def feed(fd, data):
    """Writes `data` into the pipe `fd` and closes it. The program may stop
    reading before the end, which breaks the pipe; that is no failure."""
    try:
        view = memoryview(data)
        while view:
            view = view[os.write(fd, view):]
    except BrokenPipeError:
        pass
    finally:
        os.close(fd)


@contextlib.contextmanager
def open_input(row, tmp):
    writer = None
    if row.stdin == "file":
        path = os.path.join(tmp, "stdin")
        with open(path, "wb") as f:
            f.write(row.input)
        fd = os.open(path, os.O_RDONLY)
    elif row.stdin == "pipe":
        fd, write_end = os.pipe()
        writer = threading.Thread(target=feed, args=(write_end, row.input))
        writer.start()
    elif row.stdin == "directory":
        fd = os.open(tmp, os.O_RDONLY)
    elif row.stdin == "closed":
        fd = None
    else:
        raise ValueError(row.stdin)
    try:
        yield fd
    finally:
        if fd is not None:
            os.close(fd)  # the writer's next write breaks the pipe, if any
        if writer is not None:
            writer.join()


def rest_failures(row, stdin_fd):
    """What a command run after the program finds on the same standard input:
    the file offset must stand just after the terminator line, and a reader
    must get exactly the rest."""
    failures = []
    offset = os.lseek(stdin_fd, 0, os.SEEK_CUR)
    if offset != len(row.input) - len(row.rest):
        failures.append(f"standard input left at offset {offset}, expected "
                        f"{len(row.input) - len(row.rest)}")
    after = subprocess.run(["cat"], stdin=stdin_fd, capture_output=True, timeout=60)
    if after.returncode != 0 or after.stdout != row.rest:
        failures.append(f"a command after the program read {len(after.stdout)} bytes "
                        f"(status {after.returncode}), expected the {len(row.rest)} "
                        f"after the terminator line")
    return failures


def child_setup(row, close_stdin, close_stdout, close_stderr):
    """Runs in the child between fork and exec: sets exactly the dispositions
    and limits the row asks for, since the program keeps what it inherits."""
    def setup():
        signal.signal(signal.SIGPIPE, row.sigpipe)
        signal.signal(signal.SIGXFSZ, row.sigxfsz)
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if row.stdout == "rlimit":
            hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
            resource.setrlimit(resource.RLIMIT_FSIZE, (row.stdout_room, hard))
        if close_stdin:
            os.close(0)
        if close_stdout:
            os.close(1)
        if close_stderr:
            os.close(2)
    return setup


def shown_in_stop_line(name):
    """The program name as the stop line shows it: control bytes as \\xhh."""
    return re.sub(r"[\x00-\x1f\x7f]", lambda m: "\\x%02x" % ord(m.group()), name)


def expected_stderr(row, shown_name):
    if row.usage_error is not None:
        return re.compile(re.escape(b"stream2trs: " + row.usage_error.encode() + b"\n") + rb"\Z")
    if row.stop_message is None:
        return re.compile(rb"\Z")
    message = row.stop_message
    if row.stop_errno is not None:
        message += " (" + os.strerror(row.stop_errno) + ")"
    prefix = (shown_in_stop_line(shown_name) + ": " + message + f" (error #{row.stop_code} at ").encode()
    return re.compile(re.escape(prefix) + HEX_LOCATION + re.escape(b")\n") + rb"\Z")


def run_row(row, program, launcher):
    """Returns a list of failure descriptions; raises Skip."""
    command, cwd, shown_name = command_for(row, program, launcher)
    with tempfile.TemporaryDirectory(prefix="stream2trs-harness-") as tmp, \
            open_input(row, tmp) as stdin_fd, open_output(row, tmp) as output, \
            open_error(row) as stderr_fd:
        # Descriptors 0, 1 and 2 must be valid for Popen to dup onto them;
        # the closed ones are closed again in the child.
        devnull = os.open(os.devnull, os.O_RDWR)
        try:
            run = subprocess.run(
                command, cwd=cwd,
                stdin=stdin_fd if stdin_fd is not None else devnull,
                stdout=output.fd if output.fd is not None else devnull,
                stderr=stderr_fd if stderr_fd is not None else devnull,
                preexec_fn=child_setup(row, stdin_fd is None, output.fd is None,
                                       stderr_fd is None),
                timeout=row.time_limit)
        except subprocess.TimeoutExpired:
            return [f"still running after {row.time_limit} s: killed"]
        finally:
            os.close(devnull)
        stdout = output.collect() if output.collect is not None else None
        failures = rest_failures(row, stdin_fd) if row.rest is not None else []

    if row.end_signal is not None:
        if run.returncode != -row.end_signal:
            failures.append(f"status {describe(run.returncode)}, expected "
                            f"{describe(-row.end_signal)}")
    elif run.returncode != row.exit_status:
        failures.append(f"status {describe(run.returncode)}, expected "
                        f"{describe(row.exit_status)}")
    if row.expected_stdout is not None and stdout != row.expected_stdout:
        failures.append(f"standard output\n    got:      {stdout!r}\n"
                        f"    expected: {row.expected_stdout!r}")
    pattern = expected_stderr(row, shown_name)
    if row.stderr == "pipe" and not pattern.match(run.stderr):
        failures.append(f"standard error\n    got:      {run.stderr!r}\n"
                        f"    expected: {pattern.pattern!r}")
    return failures


def describe(returncode):
    if returncode < 0:
        return f"signal {signal.Signals(-returncode).name}"
    return f"exit {returncode}"


def main():
    if len(sys.argv) != 3:
        print("usage: process_harness.py PROGRAM LAUNCHER", file=sys.stderr)
        return 2
    program, launcher = sys.argv[1], sys.argv[2]
    in_ci = os.environ.get("CI") == "true"
    passed = failed = skipped = 0
    for row in ROWS:
        try:
            failures = run_row(row, program, launcher)
        except HarnessError as why:
            failures = [str(why)]
        except Skip as why:
            if in_ci:
                print(f"{row.name}: FAILED (cannot run here: {why})")
                failed += 1
            else:
                print(f"{row.name}: skipped ({why})")
                skipped += 1
            continue
        if failures:
            print(f"{row.name}: FAILED\n  " + "\n  ".join(failures))
            failed += 1
        else:
            print(f"{row.name}: ok")
            passed += 1
    summary = f"{passed} passed, {failed} failed"
    if skipped:
        summary += f", {skipped} skipped"
    print(summary)
    if failed:
        return 1
    return 77 if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
