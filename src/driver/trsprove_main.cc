// trsprove: reads a term rewriting system in the plain format, from the
// file named by its argument or from standard input, and writes whether it
// terminates (YES), loops (NO) or neither could be shown (MAYBE), followed
// by the proof.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "plain/escapes.h"
#include "plain/files.h"
#include "prover/answer_json.h"
#include "prover/answer_text.h"
#include "prover/input_system.h"
#include "prover/strategy.h"

namespace {

using plain::WriteAll;

constexpr std::string_view kHelp =
    "Usage: trsprove [--time-limit SECONDS] [--json] [--] [FILE]\n"
    "Reads a term rewriting system in the plain TRS format from FILE, or from\n"
    "standard input when FILE is - or not given, and says whether it\n"
    "terminates: YES, NO (a loop, shown) or MAYBE, on the first line, then\n"
    "the proof, for example\n"
    "  stream2trs < s.spec | trsprove\n"
    "A system that stream2trs printed terminates when its specification is\n"
    "well-defined.\n"
    "\n"
    "  --time-limit SECONDS  answer within SECONDS (1 to 86400, default 10)\n"
    "  --json                write the answer as one JSON object\n"
    "  --help                show this text and exit\n"
    "  --version             show the version and exit\n"
    "  --                    take the next argument as FILE, even if it starts with -\n"
    "\n"
    "Exit status: 0 for any of the three answers, 1 when the input is not a\n"
    "well-formed system or holds what trsprove does not handle (one line on\n"
    "standard error says where and why), 2 for a usage error, a file that\n"
    "cannot be read or written, an input larger than 1 GiB, or too little\n"
    "memory.\n";

// The help text and the message for a bad limit spell this number out, so a change here has to be
// made there too.
constexpr long kMaxTimeLimit = 86400;

// Writes one line to standard error and hands `status` back, so a caller can complain and return
// in one statement. The result of this write is dropped, since there is nowhere left to report it.
int Complain(std::string_view what, int status) {
  std::string line = "trsprove: ";
  line += what;
  line += '\n';
  WriteAll(STDERR_FILENO, line);
  return status;
}

// Reads errno, so it has to be called right after the failed write, before another call can change
// it.
int CannotWrite() {
  return Complain(std::string("cannot write standard output: ") + std::strerror(errno), 2);
}

// A whole number of seconds from 1 to the most allowed, written in digits.
bool ParseSeconds(std::string_view text, long& seconds) {
  // Six characters keep the sum below at 999999 or less, so it cannot overflow. Leading zeros
  // pass: "000010" is 10.
  if (text.empty() || text.size() > 6) return false;
  // `seconds` is overwritten even when the text is then refused, so a caller must not use it after
  // false.
  seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds >= 1 && seconds <= kMaxTimeLimit;
}

int Run(int argc, char** argv) {
  // Taken before the arguments and the input are read, so that the time spent on them counts
  // towards the limit.
  const auto start = prover::Clock::now();
  std::string path;
  bool have_path = false;
  bool options = true;
  bool json = false;
  long seconds = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Acts at once: arguments after it are not looked at, while a fault in an earlier one has
    // already ended the run.
    if (options && argument == "--help") return WriteAll(STDOUT_FILENO, kHelp) ? 0 : CannotWrite();
    if (options && argument == "--version") {
      return WriteAll(STDOUT_FILENO, "trsprove " TRSPROVE_VERSION "\n") ? 0 : CannotWrite();
    }
    if (options && argument == "--") {
      options = false;
      continue;
    }
    if (options && argument == "--json") {
      json = true;
      continue;
    }
    if (options && argument == "--time-limit") {
      if (i + 1 == argc) return Complain("--time-limit needs a number of seconds (try --help)", 2);
      // The next argument is taken as the value whatever it looks like, so "--time-limit --json"
      // is refused as a bad number. When the option is repeated, the last value holds.
      const std::string_view value = argv[++i];
      if (!ParseSeconds(value, seconds)) {
        return Complain("the time limit " + plain::EscapedWhole(value) +
                            " is not a whole number of seconds from 1 to 86400",
                        2);
      }
      continue;
    }
    // A lone "-" has size 1 and passes on to be taken as the file name.
    if (options && argument.size() > 1 && argument[0] == '-') {
      return Complain("unknown option " + plain::EscapedWhole(argument) + " (try --help)", 2);
    }
    if (have_path) return Complain("one file at most (try --help)", 2);
    // An empty path means standard input further down, so an empty argument is refused rather than
    // read as that.
    if (argument.empty()) return Complain("the file name is empty", 2);
    path = argument;
    have_path = true;
  }
  if (path == "-") path.clear();

  std::string input;
  if (std::string complaint; !plain::ReadInput(path, "trsprove", input, complaint)) return Complain(complaint, 2);

  prover::Context context;
  prover::InputSystem system;
  plain::InputFault fault;
  // A fault in the system itself gives status 1 with its line and column; failing to read the
  // input gave 2 above.
  if (!prover::ReadSystem(input, context, system, fault)) {
    return Complain(std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) +
                        ": " + fault.what,
                    1);
  }
  // With the default of 10 seconds the deadline is 9.8 seconds after the start, and with the least
  // limit of 1 it is 0.8 seconds.
  prover::ProverOptions prover_options;
  // The answer must be out by the limit: the search stops a little before.
  prover_options.deadline.at =
      start + std::chrono::seconds(seconds) - std::chrono::milliseconds(200);
  const prover::Answer answer = prover::Prove(context, system, prover_options);
  // The whole answer is built before the first byte is written, so running out of memory here
  // leaves standard output empty.
  const std::string text =
      json ? prover::AnswerJson(context, answer) : prover::AnswerText(context, system, answer);
  return WriteAll(STDOUT_FILENO, text) ? 0 : CannotWrite();
}

}  // namespace

int main(int argc, char** argv) {
  // std::bad_alloc derives from std::exception, so its handler has to stand first to be reached.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Complain("not enough memory for this input", 2);
  } catch (const std::exception& error) {
    return Complain(std::string("internal error: ") + error.what(), 2);
  }
}
