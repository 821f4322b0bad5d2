// trs2ari: reads a term rewriting system in the plain format, from the file
// named by its one argument or from standard input (without an argument, or
// with the argument "-"), and writes the same system in the ARI format on
// standard output. Nothing is written unless the whole input converts.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trs2ari/convert.h"
#include "trs2ari/stream_verdict.h"
#include "plain/escapes.h"
#include "plain/files.h"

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

int Complain(std::string_view what, int status) {
  std::string line = "trs2ari: ";
  line += what;
  line += '\n';
  WriteAll(STDERR_FILENO, line);
  return status;
}

int CannotWrite() {
  return Complain(std::string("cannot write standard output: ") + std::strerror(errno), 2);
}

// Gathers the ARI text into pieces of a fixed size and writes each at once,
// keeping the first failure.
class OutputSink : public trs2ari::TextSink {
 public:
  void Append(std::string_view text) override {
    if (failed_errno_ == 0 && !WriteAll(STDOUT_FILENO, text)) failed_errno_ = errno;
  }
  int failed_errno() const { return failed_errno_; }

 private:
  int failed_errno_ = 0;
};

int Run(int argc, char** argv) {
  std::string path;
  bool have_path = false;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options && argument == "--help") return WriteAll(STDOUT_FILENO, kHelp) ? 0 : CannotWrite();
    if (options && argument == "--version") {
      return WriteAll(STDOUT_FILENO, "trs2ari " TRS2ARI_VERSION "\n") ? 0 : CannotWrite();
    }
    if (options && argument == "--") {
      options = false;
      continue;
    }
    if (options && argument.size() > 1 && argument[0] == '-') {
      return Complain("unknown option " + plain::EscapedWhole(argument) + " (try --help)", 2);
    }
    if (have_path) return Complain("one file at most (try --help)", 2);
    if (argument.empty()) return Complain("the file name is empty", 2);
    path = argument;
    have_path = true;
  }
  // "-" stands for standard input, as for other filters; a file of that
  // name is still read as ./-.
  if (path == "-") path.clear();

  std::string input;
  if (std::string complaint; !plain::ReadInput(path, "trs2ari", input, complaint)) return Complain(complaint, 2);

  OutputSink out;
  plain::InputFault fault;
  if (!trs2ari::ConvertToAri(input, out, fault)) {
    if (const std::optional<std::string_view> verdict = trs2ari::StreamVerdict(input)) {
      return Complain("1:1: this is stream2trs's verdict, not a rewriting system: " + plain::EscapedWhole(*verdict),
                      1);
    }
    return Complain(std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) +
                        ": " + fault.what,
                    1);
  }
  if (out.failed_errno() != 0) {
    errno = out.failed_errno();
    return CannotWrite();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Too little memory for a large input is a failure like any other: one
  // line, not an abort.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Complain("not enough memory for this input", 2);
  } catch (const std::exception& error) {
    return Complain(std::string("internal error: ") + error.what(), 2);
  }
}
