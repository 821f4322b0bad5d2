// stream2trs: reads a stream specification and writes the term rewriting
// system derived from it, or the lines that say why it was rejected, on
// standard output; with --explain, also what was found and where, on
// standard error.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "base/fatal.h"
#include "base/line_writer.h"
#include "findings/explain.h"
#include "findings/stops.h"
#include "input/input_lines.h"
#include "input/input_reader.h"
#include "output/convert.h"

namespace {

constexpr std::string_view kHelp[] = {
    "Usage: stream2trs [--explain] [FILE]",
    "Reads a stream specification from FILE, or standard input when there is",
    "none or it is \"-\", one equation a line, ended by a line that starts with",
    "\"*\", and writes on standard output the term rewriting system derived",
    "from it, or the lines that say why it was rejected. The exit status is 0",
    "for either, and 42 when the run stopped at once (on too many lines or",
    "names, or input without a line starting with \"*\"), with one line on",
    "standard error.",
    "",
    "  --explain  also write on standard error what was found and where, as",
    "             FILE:LINE:COLUMN: error: TEXT (or warning, or note), and end",
    "             with the status 0 when accepted, 1 when rejected",
    "  --help     show this text and exit",
    "  --version  show the version and exit",
};

// Writes all of `text` to standard error, as far as it will take it.
void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

int Usage(const std::string& complaint) {
  WriteError("stream2trs: " + complaint + "\n");
  return 2;
}

int Run(int argc, char** argv) {
  stream2trs::LineWriter out;
  bool explain = false;
  bool options = true;
  std::string path;
  bool have_path = false;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view argument = argv[i];
    if (options && argument == "--help") {
      for (std::string_view line : kHelp) out.WriteLine(line);
      return 0;
    }
    if (options && argument == "--version") {
      out.WriteLine("stream2trs " STREAM2TRS_VERSION);
      return 0;
    }
    if (options && argument == "--explain") {
      explain = true;
      continue;
    }
    if (options && argument == "--") {
      options = false;
      continue;
    }
    if (options && argument.size() > 1 && argument[0] == '-') {
      return Usage("unknown option " + std::string(argument) + " (try --help)");
    }
    if (have_path) return Usage("one file at most (try --help)");
    if (argument.empty()) return Usage("the file name is empty");
    path = argument;
    have_path = true;
  }
  if (path == "-") path.clear();
  // A file takes the place of standard input, so that it is read exactly
  // as standard input is.
  if (!path.empty()) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return Usage("cannot read " + path + ": " + std::strerror(errno));
    if (fd != STDIN_FILENO) {
      if (::dup2(fd, STDIN_FILENO) < 0) return Usage("cannot read " + path + ": " + std::strerror(errno));
      ::close(fd);
    }
  }

  // The stops end the run where they happen, so what is found about them is
  // written just before.
  const std::string file = path.empty() ? "-" : path;
  const auto report = [&](const stream2trs::Finding& finding) {
    WriteError(stream2trs::FindingLine(file, finding) + "\n");
  };
  const stream2trs::BeforeReadingStops before{
      [&](const stream2trs::InputLines& read) { report(stream2trs::TooManyLines(read)); },
      [&](const stream2trs::InputLines& read) { report(stream2trs::NoTerminator(read)); },
  };
  stream2trs::InputReader input;
  const stream2trs::InputLines lines =
      explain ? stream2trs::ReadInputLines(input, before) : stream2trs::ReadInputLines(input);
  if (explain) {
    if (const std::optional<stream2trs::Finding> names = stream2trs::TooManyNames(lines)) report(*names);
  }
  const stream2trs::CheckedSpecification checked = stream2trs::Convert(lines, out);
  if (!explain) return 0;
  for (const stream2trs::Finding& finding : stream2trs::Explain(lines, checked)) report(finding);
  return checked.verdict.Passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  stream2trs::SetProgramName(argc > 0 && argv[0] != nullptr ? argv[0] : "");
  // The run's own tables are fixed, but its strings and the findings are
  // not: when the system refuses memory for them, say so in one line
  // rather than abort. What was written before stays written.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    WriteError("stream2trs: not enough memory\n");
    return 2;
  }
}
