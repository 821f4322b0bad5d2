// welldefined: reads a stream specification, from the file named by its
// argument or from standard input, and answers whether it is well-defined
// (WELL-DEFINED), is not (ILL-DEFINED) or neither could be shown
// (UNDECIDED), followed by what the answer rests on.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "base/fatal.h"
#include "input/input_lines.h"
#include "input/input_reader.h"
#include "plain/escapes.h"
#include "plain/files.h"
#include "plain/output_file.h"
#include "welldefined/one_step.h"

namespace {

using plain::WriteAll;

constexpr std::string_view kHelp =
    "Usage: welldefined [--time-limit SECONDS] [--json | --json-to JSON_FILE]\n"
    "                   [--] [FILE]\n"
    "Reads a stream specification from FILE, or from standard input when FILE\n"
    "is - or not given, as stream2trs reads it, and says whether it is\n"
    "well-defined, every element of every stream computed with one value:\n"
    "WELL-DEFINED, ILL-DEFINED or UNDECIDED on the first line, then why.\n"
    "It analyses the productivity of the specification itself, and proves\n"
    "the rules that stream2trs prints for it terminating, as trsprove does.\n"
    "\n"
    "  --time-limit SECONDS  answer within SECONDS (1 to 86400, default 10)\n"
    "  --json                write the answer as one JSON object\n"
    "  --json-to JSON_FILE   write the answer as text, and the same answer as\n"
    "                        one JSON object to JSON_FILE (not with --json)\n"
    "  --help                show this text and exit\n"
    "  --version             show the version and exit\n"
    "  --                    take the next argument as FILE, even if it starts with -\n"
    "\n"
    "Exit status: 0 for any of the three answers, 1 when stream2trs rejects\n"
    "the specification (its lines are on standard error), 2 for a usage\n"
    "error, a file that cannot be read or written, or too little memory, and\n"
    "42 when the input stops the reading as it stops stream2trs.\n";

// ParseSeconds admits six characters at most, which leaves room for this limit; a limit of seven
// digits would need that bound raised as well.
constexpr long kMaxTimeLimit = 86400;

// Complaints go to standard error, so standard output holds nothing but an answer, the help or the
// version. The returned status becomes the exit status through Run and main.
int Complain(std::string_view what, int status) {
  std::string line = "welldefined: ";
  line += what;
  line += '\n';
  WriteAll(STDERR_FILENO, line);
  return status;
}

// Has to follow the failed write directly, while errno still tells why it failed.
int CannotWrite() {
  return Complain(std::string("cannot write standard output: ") + std::strerror(errno), 2);
}

// Takes digits alone: a sign, a blank or a decimal point, as in "+5" or "1.5", makes it return
// false. The cap on the length comes before the arithmetic, so the product stays far below the
// range of long.
bool ParseSeconds(std::string_view text, long& seconds) {
  if (text.empty() || text.size() > 6) return false;
  seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds >= 1 && seconds <= kMaxTimeLimit;
}

int Run(int argc, char** argv) {
  // The limit runs from here, so waiting for a slow standard input leaves less time for the
  // analysis.
  const auto start = prover::Clock::now();
  std::string path;
  bool have_path = false;
  bool options = true;
  bool json = false;
  std::string json_path;
  bool have_json_path = false;
  long seconds = 10;
  // Options and the file may come in any order until "--"; after it, each argument is taken as a
  // file name, even one such as "--json".
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view argument = argv[i];
    if (options && argument == "--help") return WriteAll(STDOUT_FILENO, kHelp) ? 0 : CannotWrite();
    if (options && argument == "--version") {
      return WriteAll(STDOUT_FILENO, "welldefined " WELLDEFINED_VERSION "\n") ? 0 : CannotWrite();
    }
    if (options && argument == "--") {
      options = false;
      continue;
    }
    if (options && argument == "--json") {
      json = true;
      continue;
    }
    if (options && argument == "--json-to") {
      // The value has to be a separate argument: "--json-to=FILE" equals none of the options and
      // ends as an unknown one.
      if (i + 1 == argc) return Complain("--json-to needs a file name (try --help)", 2);
      json_path = argv[++i];
      if (json_path.empty()) return Complain("the file name is empty", 2);
      have_json_path = true;
      continue;
    }
    if (options && argument == "--time-limit") {
      if (i + 1 == argc) return Complain("--time-limit needs a number of seconds (try --help)", 2);
      const std::string_view value = argv[++i];
      if (!ParseSeconds(value, seconds)) {
        return Complain("the time limit " + plain::EscapedWhole(value) +
                            " is not a whole number of seconds from 1 to 86400",
                        2);
      }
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
  // Checked after the loop, so that the two options are refused in either order.
  if (json && have_json_path) return Complain("--json and --json-to do not go together (try --help)", 2);
  if (path == "-") path.clear();
  // A file takes the place of standard input, so that it is read exactly
  // as stream2trs reads standard input.
  if (!path.empty()) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return Complain("cannot read " + plain::EscapedWhole(path) + ": " + std::strerror(errno), 2);
    // When standard input was closed at the start, open can return descriptor 0 itself. The file
    // is then already in place, and closing it here would take the input away.
    if (fd != STDIN_FILENO) {
      if (::dup2(fd, STDIN_FILENO) < 0) {
        return Complain("cannot read " + plain::EscapedWhole(path) + ": " + std::strerror(errno), 2);
      }
      ::close(fd);
    }
  }
  // Opened before the input is read, so a name that cannot be written is reported before any time
  // goes into reading or analysis.
  plain::OutputFile json_file;
  if (std::string complaint; have_json_path && !json_file.Open(json_path, complaint)) return Complain(complaint, 2);

  stream2trs::InputReader input;
  // Too many lines, or no line that starts with "*", ends the process inside this call with status
  // 42, so nothing below it runs then.
  const stream2trs::InputLines lines = stream2trs::ReadInputLines(input);
  prover::Deadline deadline;
  // Counted from `start` and not from now: with --time-limit 5 the analysis has until 4.8 seconds
  // after the start, less whatever the reading took.
  deadline.at = start + std::chrono::seconds(seconds) - std::chrono::milliseconds(200);
  const stream2trs::WellDefinedness answer = stream2trs::AnswerWellDefinedness(lines, deadline);
  // Tested before either form of the answer is written, so a rejected specification puts nothing
  // on standard output. Its verdict lines are escaped and joined by "; " to keep the complaint on
  // one line.
  if (!answer.accepted) {
    std::string shown;
    for (const std::string& line : answer.verdict) {
      if (!shown.empty()) shown += "; ";
      shown += plain::EscapedWhole(line);
    }
    return Complain("stream2trs rejects the specification: " + shown, 1);
  }
  // The JSON file is completed before standard output is touched, so a failure here leaves no
  // answer on standard output that a caller might take for a full success.
  if (std::string complaint; have_json_path && !json_file.WriteAndClose(answer.json, complaint)) {
    return Complain(complaint, 2);
  }
  // The answer already carries both forms, so --json merely chooses between them and does not
  // change the analysis.
  if (!WriteAll(STDOUT_FILENO, json ? answer.json : answer.text)) return CannotWrite();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argc can be 0 and argv[0] null, depending on how the process was started, and the name is then
  // empty. It is set before Run because the reading can end the process without coming back here.
  stream2trs::SetProgramName(argc > 0 && argv[0] != nullptr ? argv[0] : "");
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // This handler has to come before the one for std::exception, which would otherwise catch the
    // same object and report an internal error.
    return Complain("not enough memory for this input", 2);
  } catch (const std::exception& error) {
    return Complain(std::string("internal error: ") + error.what(), 2);
  }
}
