/*
 * Checks how many lines are stored and which of the two stops ends a reading that finds no
 * terminator. A string stands in for standard input: each reading resets the shared string and
 * position, and a real InputReader then draws on them through the two fake system calls.
 */
#include "input/input_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include "stop_ending.h"

namespace stream2trs {
namespace {

std::string served;
std::size_t served_at = 0;

// Returns 0 once the string is used up, which the reader takes as the end of the input.
ssize_t ReadServed(int, void* data, std::size_t count) {
  const std::size_t n = std::min(count, served.size() - served_at);
  served.copy(static_cast<char*>(data), n, served_at);
  served_at += n;
  return static_cast<ssize_t>(n);
}

// Fails as a pipe does, so bytes buffered past the terminator are simply not handed back.
off_t NoSeek(int, off_t, int) {
  errno = ESPIPE;
  return -1;
}

InputLines Read(const std::string& bytes) {
  served = bytes;
  served_at = 0;
  InputReader reader(ReadServed, NoSeek);
  return ReadInputLines(reader);
}

// `count` specification lines "f1 = f1", "f2 = f2", ...
std::string Numbered(int64_t count) {
  std::string text;
  for (int64_t i = 1; i <= count; ++i) text += "f" + std::to_string(i) + " = f" + std::to_string(i) + "\n";
  return text;
}

TEST(InputLines, EndAtTheFirstLineThatStartsWithAStar) {
  struct Row {
    const char* what;
    std::string bytes;
    int64_t count;
  };
  const std::vector<Row> rows = {
      {"the terminator first", "*\n", 0},
      {"the terminator without a line feed", "f = f\n*", 1},
      {"more text on the terminator line", "f = f\n*rest\n", 1},
      {"a star after a blank does not end the input", " *\n*\n", 1},
      {"nothing after the terminator line is read", "*\n" + std::string(300, 'x'), 0},
      {"an empty line is a line", "\n*\n", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const InputLines lines = Read(row.bytes);
    EXPECT_EQ(lines.count, row.count);
    EXPECT_EQ(lines.entries[lines.count].At(1), '*');
  }
}

// With kMaxLines at 100, the lines fill entries 0 to 99 and the terminator takes entry 100, the
// last index of the table.
TEST(InputLines, HoldAsManyLinesAsTheTableBeforeTheTerminator) {
  const InputLines lines = Read(Numbered(kMaxLines) + "*\n");
  EXPECT_EQ(lines.count, kMaxLines);
  EXPECT_EQ(lines.entries[0].View(), "f1 = f1 ");
  EXPECT_EQ(lines.entries[kMaxLines - 1].View(), "f100 = f100 ");
  EXPECT_EQ(lines.entries[kMaxLines].View(), "* ");
}

using InputLinesDeathTest = ::testing::Test;

TEST_F(InputLinesDeathTest, OneLineMoreIsTheRangeStopBeforeAnythingMoreIsRead) {
  // The terminator would be the 102nd line: it is never read.
  EXPECT_EXIT(Read(Numbered(kMaxLines + 1) + "*\n"), test::StoppedFor(StopReason::kTooManyLines),
              "value out of range \\(error #300 at ");
  EXPECT_EXIT(Read(Numbered(kMaxLines)), test::StoppedFor(StopReason::kInputOutput),
              "attempt to read past end of Input \\(error #454 at ");
}

}  // namespace
}  // namespace stream2trs
