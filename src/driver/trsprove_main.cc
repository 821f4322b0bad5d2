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
#include <vector>

#include "plain/escapes.h"
#include "plain/files.h"
#include "plain/output_file.h"
#include "plain/stream_verdict.h"
#include "prover/answer_json.h"
#include "prover/answer_text.h"
#include "prover/input_system.h"
#include "prover/strategy.h"

namespace {

using plain::WriteAll;

constexpr std::string_view kHelp =
    "Usage: trsprove [--time-limit SECONDS] [--json | --json-to JSON_FILE]\n"
    "                [--] [FILE]\n"
    "Reads a term rewriting system in the plain TRS format from FILE, or from\n"
    "standard input when FILE is - or not given, and says whether it\n"
    "terminates: YES, NO (a loop, shown) or MAYBE, on the first line, then\n"
    "the proof, for example\n"
    "  stream2trs < s.spec | trsprove\n"
    "When a system that stream2trs printed terminates and its rules are\n"
    "orthogonal, and stream2trs --explain warns of nothing that puts the\n"
    "specification outside that result, the specification is well-defined:\n"
    "every element of every stream can be computed and has one value. A loop\n"
    "(NO) does not show that the specification is ill-defined.\n"
    "\n"
    "  --time-limit SECONDS  answer within SECONDS (1 to 86400, default 10)\n"
    "  --json                write the answer as one JSON object\n"
    "  --json-to JSON_FILE   write the answer as text, and the same answer as\n"
    "                        one JSON object to JSON_FILE (not with --json)\n"
    "  --help                show this text and exit\n"
    "  --version             show the version and exit\n"
    "  --                    take the next argument as FILE, even if it starts with -\n"
    "\n"
    "Exit status: 0 for any of the three answers, 1 when the input is not a\n"
    "well-formed system or holds what trsprove does not handle (one line on\n"
    "standard error says where and why), 2 for a usage error, a file that\n"
    "cannot be read or written, an input larger than 1 GiB, or too little\n"
    "memory.\n";

// The number is also spelled out in kHelp and in the message for a bad time limit, so the three
// have to change together.
constexpr long kMaxTimeLimit = 86400;

// The line is put together first and handed to WriteAll whole. The status comes back unchanged, so
// a caller can complain and leave Run in one return statement.
int Complain(std::string_view what, int status) {
  std::string line = "trsprove: ";
  line += what;
  line += '\n';
  WriteAll(STDERR_FILENO, line);
  return status;
}

// Reads errno, so it has to be called straight after the write that failed: another system call in
// between could replace the reason.
int CannotWrite() {
  return Complain(std::string("cannot write standard output: ") + std::strerror(errno), 2);
}

// stream2trs's verdict on one line: its lines, each escaped, joined by "; ".
std::string VerdictShown(const std::vector<std::string_view>& verdict) {
  std::string shown;
  for (const std::string_view line : verdict) {
    if (!shown.empty()) shown += "; ";
    shown += plain::EscapedWhole(line);
  }
  return shown;
}

// A whole number of seconds from 1 to the most allowed, written in digits.
bool ParseSeconds(std::string_view text, long& seconds) {
  // Six characters at most keep the sum at 999999 or below, so it cannot overflow a long. Leading
  // zeros count towards the six: "000010" is 10, while "0000010" is refused.
  if (text.empty() || text.size() > 6) return false;
  seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    seconds = seconds * 10 + (c - '0');
  }
  // The range is checked last, so "0" and "86401" have already been stored in `seconds` when they
  // are refused. A caller must not use the value after false.
  return seconds >= 1 && seconds <= kMaxTimeLimit;
}

int Run(int argc, char** argv) {
  // Taken before the arguments are read, so that the time spent reading the input counts against
  // the limit too.
  const auto start = prover::Clock::now();
  std::string path;
  bool have_path = false;
  bool options = true;
  bool json = false;
  std::string json_path;
  bool have_json_path = false;
  long seconds = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Acts as soon as it is met: what follows is not looked at, but a fault in an earlier argument
    // has already ended the run with status 2.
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
    if (options && argument == "--json-to") {
      // Checked before the index moves on. The next argument is then taken whatever it looks like,
      // so "--json-to --json" names a file called "--json" and does not ask for JSON on standard
      // output.
      if (i + 1 == argc) return Complain("--json-to needs a file name (try --help)", 2);
      json_path = argv[++i];
      if (json_path.empty()) return Complain("the file name is empty", 2);
      have_json_path = true;
      continue;
    }
    if (options && argument == "--time-limit") {
      if (i + 1 == argc) return Complain("--time-limit needs a number of seconds (try --help)", 2);
      const std::string_view value = argv[++i];
      // Given twice, the option keeps the later value, because each one overwrites `seconds`.
      if (!ParseSeconds(value, seconds)) {
        return Complain("the time limit " + plain::EscapedWhole(value) +
                            " is not a whole number of seconds from 1 to 86400",
                        2);
      }
      continue;
    }
    // A lone "-" has size 1 and passes this test, so it is taken as the file name and means
    // standard input below.
    if (options && argument.size() > 1 && argument[0] == '-') {
      return Complain("unknown option " + plain::EscapedWhole(argument) + " (try --help)", 2);
    }
    if (have_path) return Complain("one file at most (try --help)", 2);
    if (argument.empty()) return Complain("the file name is empty", 2);
    path = argument;
    have_path = true;
  }
  // --json-to keeps the text on standard output, which --json asks to be
  // JSON: neither can win without surprise.
  if (json && have_json_path) return Complain("--json and --json-to do not go together (try --help)", 2);
  // This also holds after "--", so a file that is really called "-" has to be given as "./-".
  if (path == "-") path.clear();

  std::string input;
  if (std::string complaint; !plain::ReadInput(path, "trsprove", input, complaint)) return Complain(complaint, 2);

  prover::Context context;
  prover::InputSystem system;
  plain::InputFault fault;
  if (!prover::ReadSystem(input, context, system, fault)) {
    // The input is looked at as a verdict only after it failed to read as a system, so input that
    // reads as one is never turned away here. When it is no verdict either, the fault that
    // ReadSystem left gives the line and column.
    if (const std::vector<std::string_view> verdict = plain::StreamVerdict(input); !verdict.empty()) {
      return Complain("1:1: this is stream2trs's verdict, not a rewriting system: " + VerdictShown(verdict), 1);
    }
    return Complain(std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) +
                        ": " + fault.what,
                    1);
  }
  // With the default of 10 seconds the deadline falls 9.8 seconds after `start`, and with the
  // least limit, 1, it falls 0.8 seconds after. The 200 milliseconds are left for building and
  // writing the answer.
  prover::ProverOptions prover_options;
  // The answer must be out by the limit: the search stops a little before.
  prover_options.deadline.at =
      start + std::chrono::seconds(seconds) - std::chrono::milliseconds(200);
  // The file is opened before the search, so that one that cannot be
  // written is said at once, and written before standard output, so that a
  // failure leaves nothing there.
  plain::OutputFile json_file;
  // Open is called only when --json-to was given, since the test on the left of && comes first.
  // The same order guards WriteAndClose below.
  if (std::string complaint; have_json_path && !json_file.Open(json_path, complaint)) return Complain(complaint, 2);
  const prover::Answer answer = prover::Prove(context, system, prover_options);
  if (std::string complaint;
      have_json_path && !json_file.WriteAndClose(prover::AnswerJson(context, answer), complaint)) {
    return Complain(complaint, 2);
  }
  const std::string text =
      json ? prover::AnswerJson(context, answer) : prover::AnswerText(context, system, answer);
  // YES, NO and MAYBE all end with status 0, so a script has to read the answer itself to tell
  // them apart.
  return WriteAll(STDOUT_FILENO, text) ? 0 : CannotWrite();
}

}  // namespace

// std::bad_alloc derives from std::exception, so its handler has to stand first or the general one
// would take it and call it an internal error.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Complain("not enough memory for this input", 2);
  } catch (const std::exception& error) {
    return Complain(std::string("internal error: ") + error.what(), 2);
  }
}
