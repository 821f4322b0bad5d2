/*
 * Parses the arguments, reads the whole input into memory, converts it, and turns each outcome
 * into an exit status. The converter writes through a sink that only remembers a write failure, so
 * the status is settled in order: usage, reading, conversion, then writing. Failures leave through
 * one function that prints a line and returns the status, and the entry point sends exceptions the
 * same way.
 */
#include "trs2ari/command_line.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "trs2ari/convert.h"
#include "plain/escapes.h"
#include "plain/files.h"
#include "plain/stream_verdict.h"

namespace trs2ari {
namespace {

using plain::WriteAll;

constexpr std::string_view kHelp =
    "Usage: trs2ari [--] [FILE]\n"
    "Reads a term rewriting system in the plain TRS format from FILE, or from\n"
    "standard input when FILE is - or not given, and writes it in the ARI\n"
    "format on standard output, for example\n"
    "  stream2trs < s.spec | trs2ari > s.ari\n"
    "A name that some reader of ARI cannot take, such as the constructor :,\n"
    "gets a new name, and a comment line at the top says so.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --         take the next argument as FILE, even if it starts with -\n"
    "\n"
    "Exit status: 0 when the system was written, 1 when the input is not a\n"
    "well-formed system (one line on standard error says where and why),\n"
    "2 for a usage error, a file that cannot be read or written, an input\n"
    "larger than 1 GiB, or too little memory.\n";

// Hands the ARI text to the output as it comes, keeping the first failure.
class OutputSink : public TextSink {
 public:
  explicit OutputSink(int fd) : fd_(fd) {}
  // Text after a failure is dropped, so the output gets no gap and the errno kept is that of the
  // first failure. The caller sees no sign of it here and has to ask failed_errno() at the end,
  // where 0 means no failure.
  void Append(std::string_view text) override {
    if (failed_errno_ == 0 && !WriteAll(fd_, text)) failed_errno_ = errno;
  }
  int failed_errno() const { return failed_errno_; }

 private:
  int fd_;
  int failed_errno_ = 0;
};

class Run {
 public:
  Run(const Streams& streams, std::string_view version) : streams_(streams), version_(version) {}

  // Arguments are taken from left to right, and the first that settles the run returns: `a --help`
  // shows the help, but `-x --help` complains about -x.
  int Main(std::span<const char* const> arguments) const {
    std::string path;
    bool have_path = false;
    bool options = true;
    for (const char* const given : arguments) {
      const std::string_view argument = given;
      if (options && argument == "--help") return Show(kHelp);
      if (options && argument == "--version") return Show("trs2ari " + std::string(version_) + "\n");
      // A second -- finds `options` false, passes the option checks and is taken as the file name.
      if (options && argument == "--") {
        options = false;
        continue;
      }
      // The length check lets a lone - through as a file name and keeps argument[0] off an empty
      // argument.
      if (options && argument.size() > 1 && argument[0] == '-') {
        return Complain("unknown option " + plain::EscapedWhole(argument) + " (try --help)", 2);
      }
      if (have_path) return Complain("one file at most (try --help)", 2);
      // An empty path means standard input to ReadInput, so an empty argument would otherwise read
      // that unasked.
      if (argument.empty()) return Complain("the file name is empty", 2);
      path = argument;
      have_path = true;
    }
    // "-" stands for standard input, as for other filters; a file of that
    // name is still read as ./-.
    if (path == "-") path.clear();

    std::string input;
    if (std::string complaint; !plain::ReadInput(path, streams_.input, "trs2ari", input, complaint)) {
      return Complain(complaint, 2);
    }
    OutputSink out(streams_.output);
    plain::InputFault fault;
    // The verdict is looked for only after a failed conversion, so an input that converts is not
    // mistaken for one.
    if (!ConvertToAri(input, out, fault)) {
      // Its first line is enough to say that the input is no system.
      if (const std::vector<std::string_view> verdict = plain::StreamVerdict(input); !verdict.empty()) {
        return Complain("1:1: this is stream2trs's verdict, not a rewriting system: " +
                            plain::EscapedWhole(verdict.front()),
                        1);
      }
      return Complain(std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) + ": " +
                          fault.what,
                      1);
    }
    if (out.failed_errno() != 0) return CannotWrite(out.failed_errno());
    return 0;
  }

  // Public because RunCommandLine calls it from its handlers. The status is returned even if the
  // line cannot be written.
  int Complain(std::string_view what, int status) const {
    std::string line = "trs2ari: ";
    line += what;
    line += '\n';
    WriteAll(streams_.error, line);
    return status;
  }

 private:
  int Show(std::string_view text) const { return WriteAll(streams_.output, text) ? 0 : CannotWrite(errno); }

  int CannotWrite(int error) const {
    return Complain(std::string("cannot write standard output: ") + std::strerror(error), 2);
  }

  Streams streams_;
  std::string_view version_;
};

}  // namespace

int RunCommandLine(std::span<const char* const> arguments, const Streams& streams, std::string_view version) {
  // Made outside the try block so that the handlers can use it.
  const Run run(streams, version);
  // Too little memory for a large input is a failure like any other: one
  // line, not an abort. It comes before anything is written, since the
  // text is written with memory taken before.
  try {
    return run.Main(arguments);
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, whose handler would report it as an internal
    // error.
    return run.Complain("not enough memory for this input", 2);
  } catch (const std::exception& error) {
    return run.Complain(std::string("internal error: ") + error.what(), 2);
  }
}

}  // namespace trs2ari
