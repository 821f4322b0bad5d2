#include "base/line_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "stop_ending.h"


namespace stream2trs {
namespace {

// A stand-in for the system's write. It accepts at most `max_per_call`
// bytes per call and copies what it accepts to a temporary file, so that a
// forked child's output can be read back by the test. Call `fail_call`
// (1-based) fails with `fail_errno`; with `short_first` that call accepts a
// single byte instead and the call after it fails. Any call after the
// failure leaves a "!" in the file, so a write that goes on after a failed
// one shows up in the bytes read back.
struct FakeOutput {
  std::size_t max_per_call = SIZE_MAX;
  int fail_call = 0;
  int fail_errno = 0;
  bool short_first = false;
  std::set<int> interrupted_calls;
  int calls = 0;
  bool failed = false;
  bool other_descriptor = false;
  int capture = -1;
};

FakeOutput fake;

void Keep(const void* data, std::size_t count) {
  const char* rest = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t n = ::write(fake.capture, rest, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::abort();
    rest += n;
    count -= static_cast<std::size_t>(n);
  }
}

ssize_t FakeWrite(int fd, const void* data, std::size_t count) {
  ++fake.calls;
  if (fd != STDOUT_FILENO) fake.other_descriptor = true;
  if (fake.calls > 1000) std::abort();  // a writer that never gives up
  if (fake.failed) {
    Keep("!", 1);
    errno = fake.fail_errno;
    return -1;
  }
  if (fake.interrupted_calls.count(fake.calls) != 0) {
    errno = EINTR;
    return -1;
  }
  const int failing = fake.fail_call + (fake.short_first ? 1 : 0);
  if (fake.fail_call != 0 && fake.calls == failing) {
    fake.failed = true;
    errno = fake.fail_errno;
    return -1;
  }
  std::size_t n = std::min(count, fake.max_per_call);
  if (fake.short_first && fake.calls == fake.fail_call) n = std::min<std::size_t>(count, 1);
  Keep(data, n);
  return static_cast<ssize_t>(n);
}

class LineOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
    Reset();
  }

  void TearDown() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  // A fresh fake that accepts everything, with an empty capture file.
  void Reset() {
    fake = FakeOutput();
    fake.capture = fileno(file_);
    ASSERT_EQ(ftruncate(fake.capture, 0), 0);
    ASSERT_EQ(lseek(fake.capture, 0, SEEK_SET), 0);
  }

  // Every byte the fake accepted since the last Reset, here or in a child.
  std::string Written() {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    off_t at = 0;
    while ((n = pread(fake.capture, buffer, sizeof buffer, at)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
    return bytes;
  }

  LineWriter out_{FakeWrite};

 private:
  std::FILE* file_ = nullptr;
};

TEST_F(LineOutput, WritesTheLineAndALineFeedWholeThroughShortWrites) {
  const std::string long_line(600, 'r');
  struct Row {
    const char* what;
    std::string text;
    std::size_t max_per_call;
  };
  const std::vector<Row> rows = {
      {"all at once", "hd(f(xs)) -> hd(xs)", SIZE_MAX},
      {"three bytes per call", "hd(f(xs)) -> hd(xs)", 3},
      {"one byte per call", "(VAR xs x)", 1},
      {"a line of 600 characters at once", long_line, SIZE_MAX},
      {"a line of 600 characters, seven bytes per call", long_line, 7},
      {"a line of 5,000 characters at once", std::string(5000, 'w'), SIZE_MAX},
      {"a line of 5,000 characters, 999 bytes per call", std::string(5000, 'w'), 999},
      {"the empty text", "", SIZE_MAX},
      {"the empty text one byte per call", "", 1},
      {"every byte is written as it is", std::string("a\0\t\r\xff", 5), 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Reset();
    fake.max_per_call = row.max_per_call;
    out_.WriteLine(row.text);
    EXPECT_EQ(Written(), row.text + "\n");
    EXPECT_FALSE(fake.other_descriptor);
  }
}

TEST_F(LineOutput, LinesFollowEachOtherInOrder) {
  fake.max_per_call = 4;
  out_.WriteLine("(RULES");
  out_.WriteLine("");
  out_.WriteLine(")");
  EXPECT_EQ(Written(), "(RULES\n\n)\n");
}

TEST_F(LineOutput, RetriesAnInterruptedWrite) {
  fake.max_per_call = 2;
  fake.interrupted_calls = {1, 3, 4};
  out_.WriteLine("abcdef");
  EXPECT_EQ(Written(), "abcdef\n");
  EXPECT_GE(fake.calls, 7);  // four that wrote and three interrupted
}

// A write that takes nothing and reports no error cannot be retried for
// ever: it counts as a full device.
// It leaves errno as an earlier call left it, which must not be reported.
ssize_t TakesNothing(int, const void*, std::size_t count) {
  ++fake.calls;
  if (fake.calls > 1000) std::abort();
  errno = EIO;
  return fake.calls == 1 && fake.max_per_call < count ? static_cast<ssize_t>(fake.max_per_call) : 0;
}

TEST_F(LineOutput, WriteThatTakesNothingIsTheWriteStop) {
  LineWriter stuck(TakesNothing);
  EXPECT_EXIT(stuck.WriteLine("(RULES"), test::StoppedFor(StopReason::kInputOutput),
              "^[^\n]*: error when writing to Output \\(error #466 at [0-9a-f]+\\)\n$");
  fake.max_per_call = 2;  // two bytes of the line go out first
  EXPECT_EXIT(stuck.WriteLine("(RULES"), test::StoppedFor(StopReason::kInputOutput),
              "^[^\n]*: cannot write all the data to Output \\(error #467 at [0-9a-f]+\\)\n$");
}

// The one line a write stop leaves on standard error, for a failure of
// `error` after `part_written` (some but not all of the pending line).
std::string ExpectedStopPattern(int error, bool part_written) {
  std::string message;
  if (error == ENOSPC || error == EPIPE) {
    message = part_written ? "cannot write all the data to Output \\(error #467"
                           : "error when writing to Output \\(error #466";
  } else {
    std::string text;
    for (const char* c = std::strerror(error); *c != '\0'; ++c) {
      if (std::strchr(".^$|()[]{}*+?\\", *c) != nullptr) text += '\\';
      text += *c;
    }
    message = "error when writing to Output \\(" + text + "\\) \\(error #466";
  }
  return "^[^\n]*: " + message + " at (0|[1-9a-f][0-9a-f]*)\\)\n$";
}

// Passes every text and keeps it, so that the standard error of a child can
// be checked against what its standard output shows.
class KeepsText : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit KeepsText(std::string* kept) : kept_(kept) {}
  bool MatchAndExplain(const std::string& text, ::testing::MatchResultListener*) const override {
    *kept_ = text;
    return true;
  }
  void DescribeTo(std::ostream* os) const override { *os << "any text"; }

 private:
  std::string* kept_;
};

TEST_F(LineOutput, FailedWriteStopsWithTheLinesBeforeItAndThePartWritten) {
  const std::vector<std::string> lines = {"(VAR xs x)", "", "hd(f(xs)) -> hd(xs)", ")"};
  std::string all;
  std::set<std::size_t> line_ends = {0};
  for (const std::string& line : lines) {
    all += line + "\n";
    line_ends.insert(all.size());
  }
  const std::size_t kPerCall = 4;

  // The whole output without a fault, and the number of calls it takes.
  Reset();
  fake.max_per_call = kPerCall;
  for (const std::string& line : lines) out_.WriteLine(line);
  ASSERT_EQ(Written(), all);
  const int calls = fake.calls;
  ASSERT_GE(calls, static_cast<int>((all.size() + kPerCall - 1) / kPerCall));

  struct Mode {
    const char* what;
    int error;
    bool short_first;
  };
  const Mode modes[] = {
      {"full device", ENOSPC, false},
      {"broken pipe", EPIPE, false},
      {"input/output error", EIO, false},
      {"file too large", EFBIG, false},
      {"one byte, then a full device", ENOSPC, true},
      {"one byte, then a broken pipe", EPIPE, true},
      {"one byte, then an input/output error", EIO, true},
  };
  for (const Mode& mode : modes) {
    // With a short write first, the failure comes one call later; the last
    // call may be the one that ends the output, so it is not shortened.
    const int last = mode.short_first ? calls - 1 : calls;
    std::size_t previous = 0;
    std::set<bool> outcomes;  // whether a failure came inside a line
    for (int n = 1; n <= last; ++n) {
      SCOPED_TRACE(std::string(mode.what) + " at write call " + std::to_string(n));
      Reset();
      fake.max_per_call = kPerCall;
      fake.fail_call = n;
      fake.fail_errno = mode.error;
      fake.short_first = mode.short_first;
      std::string stop_line;
      EXPECT_EXIT(
          {
            for (const std::string& line : lines) out_.WriteLine(line);
            std::_Exit(0);
          },
          test::StoppedFor(StopReason::kInputOutput),
          ::testing::MakeMatcher(new KeepsText(&stop_line)));

      // What went out is the lines before the failing one and, of that
      // line, the bytes accepted before the failure; nothing after it.
      const std::string written = Written();
      ASSERT_LE(written.size(), all.size()) << written;
      EXPECT_EQ(written, all.substr(0, written.size()));
      if (n > 1 || mode.short_first) {
        EXPECT_GT(written.size(), previous);
      }
      previous = written.size();

      const bool part_written = line_ends.count(written.size()) == 0;
      outcomes.insert(part_written);
      EXPECT_TRUE(std::regex_search(stop_line, std::regex(ExpectedStopPattern(mode.error, part_written))))
          << "standard error: " << stop_line << "standard output: " << written;
    }
    // The calls chosen must have met both a line boundary and a line's middle.
    EXPECT_EQ(outcomes.size(), 2u) << mode.what;
  }
}

TEST(LineKeeping, KeepsEachLineWithItsLineFeedAndWritesNothing) {
  std::string kept = "before\n";
  LineWriter out(kept);
  out.WriteLine("(RULES");
  out.WriteLine(std::string("a\0b", 3));
  out.WriteLine("");
  EXPECT_EQ(kept, std::string("before\n(RULES\na\0b\n\n", 19));
}

}  // namespace
}  // namespace stream2trs
