// A libFuzzer target that runs the whole program in-process: the fuzzer's
// bytes are standard input, standard output is captured, and a fatal stop is
// taken back instead of ending the process (this file puts its own ending of
// a stop in place of the program's). Every run is then judged by the
// independent checker; a run it rejects aborts, which the fuzzer reports.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "run_checker.h"

namespace {

constexpr std::string_view kProgramName = "stream2trs";

struct StopTaken {
  std::string line;
  stream2trs::StopReason reason;
};

std::string_view fed;
std::size_t fed_at = 0;
std::size_t reads = 0;
std::size_t writes = 0;
std::string written;

// Hands the input out in pieces of changing size, so that lines start and
// end at many places relative to the reader's refills; now and then a read is
// interrupted by a signal before it gets anything.
ssize_t ReadFed(int fd, void* data, std::size_t count) {
  if (fd != STDIN_FILENO) {
    errno = EBADF;
    return -1;
  }
  if (++reads % 7 == 0) {
    errno = EINTR;
    return -1;
  }
  std::size_t piece = 1 + (reads * 53) % 311;
  std::size_t n = std::min({count, fed.size() - fed_at, piece});
  std::copy_n(fed.data() + fed_at, n, static_cast<char*>(data));
  fed_at += n;
  return static_cast<ssize_t>(n);
}

// Inputs of odd length behave like a file, which lets the reader hand back
// what it read past the terminator line; inputs of even length behave like a
// pipe, which does not.
off_t SeekFed(int fd, off_t offset, int whence) {
  if (fd != STDIN_FILENO || whence != SEEK_CUR || fed.size() % 2 == 0) {
    errno = ESPIPE;
    return -1;
  }
  off_t to = static_cast<off_t>(fed_at) + offset;
  if (to < 0 || to > static_cast<off_t>(fed.size())) {
    errno = EINVAL;
    return -1;
  }
  fed_at = static_cast<std::size_t>(to);
  return to;
}

// Where a file is left after the terminator line: just past its line feed,
// or at the end when it has none.
std::size_t EndOfTerminatorLine() {
  std::size_t start = 0;
  while (start < fed.size()) {
    std::size_t end = fed.find('\n', start);
    std::size_t next = end == std::string_view::npos ? fed.size() : end + 1;
    if (fed[start] == '*') return next;
    start = next;
  }
  return fed.size();
}

// Takes every line, though now and then only part of it at the first try, or
// nothing because a signal interrupted the write.
ssize_t WriteCaptured(int fd, const void* data, std::size_t count) {
  if (fd != STDOUT_FILENO) {
    errno = EBADF;
    return -1;
  }
  ++writes;
  if (writes % 5 == 0) {
    errno = EINTR;
    return -1;
  }
  if (writes % 3 == 0 && count > 1) count /= 2;
  written.append(static_cast<const char*>(data), count);
  return static_cast<ssize_t>(count);
}

// What is wrong with the findings of a run that ended normally: a place
// outside the lines, an error for an accepted specification or none for a
// rejected one, or a stop foretold that did not come. Empty when nothing is.
std::string FindingsFault(const stream2trs::InputLines& lines, const stream2trs::CheckedSpecification& checked) {
  if (stream2trs::TooManyNames(lines)) return "too many names foretold, but the run did not stop";
  bool error = false;
  for (const stream2trs::Finding& finding : stream2trs::Explain(lines, checked)) {
    error = error || finding.severity == stream2trs::Finding::Severity::kError;
    if (finding.line < 1 || finding.line > lines.count || finding.column < 1 ||
        finding.column > lines.entries[finding.line - 1].Length()) {
      return "a finding outside the lines: " + stream2trs::FindingLine("-", finding);
    }
  }
  if (error != !checked.verdict.Passed()) {
    return error ? "an error for an accepted specification" : "no error for a rejected specification";
  }
  return "";
}

// What is wrong with the reason a run stopped for: a guard that only a
// fault of the program reaches, or a capacity that the input did not
// exceed. Empty when nothing is.
std::string ReasonFault(stream2trs::StopReason reason, bool lines_read, bool names_foretold) {
  switch (reason) {
    case stream2trs::StopReason::kInternalFault: return "a guard against a fault of the program stopped the run";
    case stream2trs::StopReason::kTooManyLines:
    case stream2trs::StopReason::kInputOutput:
      return lines_read ? "a stop of the reading after the lines were read" : "";
    case stream2trs::StopReason::kTooManyNames:
      return lines_read && names_foretold ? "" : "the stop for too many names, which were not foretold";
  }
  return "a stop for no known reason";
}

}  // namespace

// In place of the program's own ending: the run is taken back.
void stream2trs::EndRunWithStop(std::string_view line, StopReason reason) {
  throw StopTaken{std::string(line), reason};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  stream2trs::SetProgramName(kProgramName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fed = std::string_view(reinterpret_cast<const char*>(data), size);
  fed_at = 0;
  reads = 0;
  writes = 0;
  written.clear();

  std::optional<std::string> stop;
  std::optional<stream2trs::StopReason> reason;
  bool lines_read = false;
  bool names_foretold = false;
  std::string explained;
  try {
    // What the program entry does after taking its name.
    stream2trs::InputReader input(ReadFed, SeekFed);
    stream2trs::LineWriter out(WriteCaptured);
    const stream2trs::InputLines lines = stream2trs::ReadInputLines(input);
    lines_read = true;
    names_foretold = stream2trs::TooManyNames(lines).has_value();
    const stream2trs::CheckedSpecification checked = stream2trs::Convert(lines, out);
    explained = FindingsFault(lines, checked);
  } catch (StopTaken& taken) {
    stop = std::move(taken.line);
    reason = taken.reason;
  }
  if (!explained.empty()) {
    std::fprintf(stderr, "rejected findings: %s\n", explained.c_str());
    std::abort();
  }

  std::string fault = run_checker::CheckRun(written, stop, kProgramName);
  if (fault.empty() && reason) fault = ReasonFault(*reason, lines_read, names_foretold);
  if (fault.empty()) fault = run_checker::CheckAgainstInput(fed, written, stop);
  if (fault.empty() && lines_read && fed.size() % 2 == 1 && fed_at != EndOfTerminatorLine()) {
    fault = "a file was not left just after the terminator line";
  }
  if (!fault.empty()) {
    std::fprintf(stderr, "rejected run: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
