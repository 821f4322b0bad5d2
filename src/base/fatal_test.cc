#include "base/fatal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>
#include "stop_ending.h"

namespace stream2trs {
namespace {

// What a fake standard error did with the stop line: the bytes it took, and
// how it answered each call in turn.
struct FakeError {
  std::string taken;
  int calls = 0;
  bool other_descriptor = false;
  // One answer per call, in order; after the last, every call takes all.
  // A positive answer takes that many bytes at most, 0 takes nothing, and a
  // negative one fails with that errno negated.
  std::vector<int> answers;
};

FakeError error_output;

ssize_t FakeErrorWrite(int fd, const void* data, std::size_t count) {
  if (fd != STDERR_FILENO) error_output.other_descriptor = true;
  const auto call = static_cast<std::size_t>(error_output.calls++);
  if (error_output.calls > 100) {  // a writer that never gives up: end it
    errno = EBADF;
    return -1;
  }
  int answer = call < error_output.answers.size() ? error_output.answers[call]
                                                  : static_cast<int>(count);
  if (answer < 0) {
    errno = -answer;
    return -1;
  }
  // A write that takes nothing sets no errno: what an earlier call left,
  // here an interruption, must not count.
  if (answer == 0) errno = EINTR;
  const std::size_t taken = std::min(count, static_cast<std::size_t>(answer));
  error_output.taken.append(static_cast<const char*>(data), taken);
  return static_cast<ssize_t>(taken);
}

TEST(StopLine, IsWrittenOnceWholeWhateverTheSystemDoes) {
  const std::string line = "stream2trs: value out of range (error #300 at 4011a2)\n";
  struct Row {
    const char* what;
    std::vector<int> answers;
    std::string taken;
    int calls;
  };
  const std::vector<Row> rows = {
      {"all at once", {}, line, 1},
      {"interrupted before anything was written, then retried", {-EINTR}, line, 2},
      {"a short write, then the rest and not the start again", {10}, line, 2},
      {"short, interrupted, short, then the rest", {5, -EINTR, 7}, line, 4},
      {"standard error closed: given up at once", {-EBADF}, "", 1},
      {"standard error full: given up at once", {-ENOSPC}, "", 1},
      {"part written, then full: the part stays", {12, -ENOSPC}, line.substr(0, 12), 2},
      {"a write that takes nothing: given up", {0}, "", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    error_output = FakeError();
    error_output.answers = row.answers;
    WriteStopLine(line, FakeErrorWrite);
    EXPECT_EQ(error_output.taken, row.taken);
    EXPECT_EQ(error_output.calls, row.calls);
    EXPECT_FALSE(error_output.other_descriptor);
  }
}

TEST(StopLine, ShowsTheLocationInLowerCaseHexadecimalWithoutLeadingZeros) {
  EXPECT_EQ(HexDigits(0), "0");
  EXPECT_EQ(HexDigits(0x4011a2), "4011a2");
  EXPECT_EQ(HexDigits(0xabcdef), "abcdef");
  EXPECT_EQ(HexDigits(UINTPTR_MAX), std::string(2 * sizeof(std::uintptr_t), 'f'));
}

using StopDeathTest = ::testing::Test;

// The range stop writes one line for a capacity and for a guard; the reason
// tells them apart.
TEST_F(StopDeathTest, StartsWithTheProgramNameAndEndsTheRunForItsReason) {
  SetProgramName("/usr/bin/stream2trs");
  EXPECT_EXIT(RangeStop(), test::StoppedFor(StopReason::kInternalFault),
              "^/usr/bin/stream2trs: value out of range \\(error #300 at [1-9a-f][0-9a-f]*\\)\n$");
  EXPECT_EXIT(CapacityStop(Capacity::kLines), test::StoppedFor(StopReason::kTooManyLines),
              "^/usr/bin/stream2trs: value out of range \\(error #300 at [1-9a-f][0-9a-f]*\\)\n$");
  EXPECT_EXIT(CapacityStop(Capacity::kNames), test::StoppedFor(StopReason::kTooManyNames),
              "^/usr/bin/stream2trs: value out of range \\(error #300 at [1-9a-f][0-9a-f]*\\)\n$");
  EXPECT_EXIT(IoStop(IoFault::kReadPastEnd, "Input"), test::StoppedFor(StopReason::kInputOutput),
              "^/usr/bin/stream2trs: attempt to read past end of Input \\(error #454 at "
              "[1-9a-f][0-9a-f]*\\)\n$");
  SetProgramName("");
  EXPECT_EXIT(IoStop(IoFault::kWriteIncomplete, "Output"), test::StoppedFor(StopReason::kInputOutput),
              "^: cannot write all the data to Output \\(error #467 at [1-9a-f][0-9a-f]*\\)\n$");
}

}  // namespace
}  // namespace stream2trs
