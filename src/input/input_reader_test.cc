/*
 * Tests the reader in two settings. Fake read calls serve bytes from memory, to control how the
 * input is cut up, interrupted and ended; a temporary file put in place of descriptor 0 shows
 * where the real calls leave the file offset. The fakes keep their state in globals, which have to
 * be reset before a new reader starts.
 */
#include "input/input_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "input/input_lines.h"
#include "stop_ending.h"

namespace stream2trs {
namespace {

// Standard input served from memory, at most `piece` bytes per read, with
// the reads listed in `interrupted` (counted from 1) failing with EINTR.
struct FakeInput {
  std::string bytes;
  std::size_t at = 0;
  std::size_t piece = SIZE_MAX;
  std::vector<int> interrupted;
  int reads = 0;
};

// FakeRead is handed no object of its own, so the input it serves and its progress live here.
FakeInput fake_input;

ssize_t FakeRead(int fd, void* data, std::size_t count) {
  if (fd != STDIN_FILENO) {
    errno = EBADF;
    return -1;
  }
  // Counted before the interruption test, so a failed read uses up a number too: when read 1 is
  // interrupted, the retry is read 2.
  ++fake_input.reads;
  if (std::find(fake_input.interrupted.begin(), fake_input.interrupted.end(), fake_input.reads) !=
      fake_input.interrupted.end()) {
    errno = EINTR;
    return -1;
  }
  // The smallest of the space offered, the piece size and the bytes left; at the end this is 0,
  // which means end of input.
  const std::size_t n = std::min({count, fake_input.piece, fake_input.bytes.size() - fake_input.at});
  fake_input.bytes.copy(static_cast<char*>(data), n, fake_input.at);
  fake_input.at += n;
  return static_cast<ssize_t>(n);
}

off_t NoSeek(int, off_t, int) {
  errno = ESPIPE;
  return -1;
}

// The stored lines that reading `bytes` gives, read `piece` bytes at a time.
std::vector<std::string> StoredLines(const std::string& bytes, int lines, std::size_t piece) {
  fake_input = FakeInput();
  fake_input.bytes = bytes;
  fake_input.piece = piece;
  // The reader has to retry after EINTR without losing or repeating a byte, so these failures must
  // leave no trace in the stored lines.
  fake_input.interrupted = {1, 4};
  InputReader reader(FakeRead, NoSeek);
  std::vector<std::string> stored;
  for (int i = 0; i < lines; ++i) {
    Str255 entry;
    reader.ReadLine(entry);
    stored.emplace_back(entry.View());
  }
  return stored;
}

TEST(InputReader, StoresEachLineAsTheTableHoldsIt) {
  const std::string full(255, 'f');
  // The buffer holds 65536 bytes, so the line feed is found only after a refill, when the entry
  // has long been full.
  const std::string long_line(70000, 'l');  // longer than the reader's buffer
  struct Row {
    const char* what;
    std::string bytes;
    std::vector<std::string> stored;
  };
  const std::vector<Row> rows = {
      {"lines get a blank", "f(x) = x\n*\n", {"f(x) = x ", "* "}},
      {"an empty line is a blank", "\n\n", {" ", " "}},
      {"a last line without line feed", "ab\ncd", {"ab ", "cd "}},
      {"a carriage return is kept", "a\r\n", {"a\r "}},
      {"NUL and high bytes are bytes", std::string("a\0\xff\n", 4), {std::string("a\0\xff ", 4)}},
      {"255 bytes keep no blank", full + "\nx\n", {full, "x "}},
      {"a longer line is cut, and the next line is the next input line",
       full + "tail\nx\n", {full, "x "}},
      {"a line longer than the buffer is passed over whole", long_line + "\nx\n",
       {std::string(255, 'l'), "x "}},
  };
  for (const Row& row : rows) {
    // SIZE_MAX leaves only the buffer size as a limit, 1 brings each line feed in a read of its
    // own, and 7 breaks lines at varying places. The stored lines must be the same for all three.
    for (std::size_t piece : {SIZE_MAX, std::size_t{1}, std::size_t{7}}) {
      SCOPED_TRACE(std::string(row.what) + ", pieces of " + std::to_string(piece));
      EXPECT_EQ(StoredLines(row.bytes, static_cast<int>(row.stored.size()), piece), row.stored);
    }
  }
}

using InputReaderDeathTest = ::testing::Test;

TEST_F(InputReaderDeathTest, ALineAfterTheEndIsTheReadPastEndStop) {
  EXPECT_EXIT(StoredLines("", 1, SIZE_MAX), test::StoppedFor(StopReason::kInputOutput),
              "attempt to read past end of Input \\(error #454 at ");
  // The unfinished "b" counts as the second line, so it is the third request that stops.
  EXPECT_EXIT(StoredLines("a\nb", 3, SIZE_MAX), test::StoppedFor(StopReason::kInputOutput),
              "attempt to read past end of Input \\(error #454 at ");
}

// Serves "a" and then the end of the input once; a read after that would
// get "b\n", as a terminal can after its end-of-file key.
int reads_after_end = 0;
ssize_t EndsOnceThenGoesOn(int, void* data, std::size_t) {
  ++reads_after_end;
  if (reads_after_end == 1) {
    static_cast<char*>(data)[0] = 'a';
    return 1;
  }
  if (reads_after_end == 2) return 0;
  static_cast<char*>(data)[0] = 'b';
  static_cast<char*>(data)[1] = '\n';
  return 2;
}

// The first ReadLine takes "a" and also sees the end, since it looks for a line feed. The second
// must stop on that remembered end; another read would return "b" as a line.
TEST_F(InputReaderDeathTest, ReadsNothingMoreOnceTheInputHasEnded) {
  reads_after_end = 0;
  InputReader reader(EndsOnceThenGoesOn, NoSeek);
  Str255 entry;
  reader.ReadLine(entry);
  EXPECT_EQ(entry.View(), "a ");
  EXPECT_EXIT(reader.ReadLine(entry), test::StoppedFor(StopReason::kInputOutput),
              "attempt to read past end of Input \\(error #454 at ");
}

// A file as standard input, to see where reading leaves its offset.
class FileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
    // A copy of the original descriptor, so that TearDown can put standard input back for the
    // tests that follow.
    saved_stdin_ = dup(STDIN_FILENO);
    ASSERT_GE(saved_stdin_, 0);
  }
  void TearDown() override {
    dup2(saved_stdin_, STDIN_FILENO);
    close(saved_stdin_);
    std::fclose(file_);
  }

  // Makes `bytes` standard input, from its start.
  void Serve(const std::string& bytes) {
    const int fd = fileno(file_);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // Writing moved the offset to the end. The descriptor made by dup2 shares that offset, so
    // without going back the reader would find no input.
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    ASSERT_EQ(dup2(fd, STDIN_FILENO), STDIN_FILENO);
  }

  // Seeking by 0 from the current place reports the offset without moving it.
  static off_t Offset() { return lseek(STDIN_FILENO, 0, SEEK_CUR); }

 private:
  std::FILE* file_ = nullptr;
  int saved_stdin_ = -1;
};

TEST_F(FileInput, HandsBackWhatWasReadPastTheTerminatorLine) {
  Serve("f = :(0,f)\n*\nafter\nmore\n");
  InputReader reader;
  const InputLines lines = ReadInputLines(reader);
  EXPECT_EQ(lines.count, 1);
  EXPECT_EQ(Offset(), 13);  // just after the terminator line

  // Handing back again changes nothing, and reading on starts right there.
  reader.ReturnUnreadInput();
  EXPECT_EQ(Offset(), 13);
  Str255 entry;
  reader.ReadLine(entry);
  EXPECT_EQ(entry.View(), "after ");
  reader.ReturnUnreadInput();
  // "after" and its line feed are 6 bytes, and 13 + 6 = 19; the 5 bytes of the last line are
  // handed back.
  EXPECT_EQ(Offset(), 19);
  reader.ReadLine(entry);
  EXPECT_EQ(entry.View(), "more ");
}

TEST_F(FileInput, ATerminatorLineAloneIsAnEmptySpecification) {
  Serve("*");
  InputReader reader;
  const InputLines lines = ReadInputLines(reader);
  EXPECT_EQ(lines.count, 0);
  EXPECT_EQ(lines.entries[0].View(), "* ");
  // Without a line feed the terminator is the whole input, so there is nothing to hand back.
  EXPECT_EQ(Offset(), 1);
}

}  // namespace
}  // namespace stream2trs
