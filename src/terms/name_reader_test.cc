#include "terms/name_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stop_ending.h"
#include "stored_lines.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

using std::string_literals::operator""s;

TEST(NameReader, EndsNamesAtExactlyTheFiveDelimiters) {
  const std::string delimiters(" (),=");
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    SCOPED_TRACE("byte " + std::to_string(byte));
    const bool delimiter = delimiters.find(c) != std::string::npos;
    SymbolTable symbols;
    const NameRead read = ReadName(Str255("a"s + c + "a "), 1, symbols);
    EXPECT_EQ(symbols.Name(read.symbol).View(), delimiter ? "a" : "a"s + c + "a");
    EXPECT_EQ(read.end, delimiter ? 2 : 4);
    // Only after "(" does a list follow, one the line ends inside.
    EXPECT_EQ(read.list_cut_short, c == '(');
  }
}

struct ReadRow {
  const char* what;
  std::string line;  // exactly as given, without an added blank
  int64_t start;
  std::string name;
  int64_t end;  // the position after the name
};

TEST(NameReader, EndsAtTheCharacterAfterTheName) {
  const std::vector<ReadRow> rows = {
      {"a name followed by (", "f(x) ", 1, "f", 2},
      {"an argument", "f(x) ", 3, "x", 4},
      {"a name ended by =", "abc=d ", 1, "abc", 4},
      {"a name at the end of a line without blank", "xs", 1, "xs", 3},
      {"a name that fills a full line", std::string(" ").append(254, 'n'), 2, std::string(254, 'n'),
       256},
      {"the empty name at a delimiter", "f(x) ", 2, "", 2},
      {"the empty name past the end", "ab ", 4, "", 4},
  };
  for (const ReadRow& row : rows) {
    SCOPED_TRACE(row.what);
    SymbolTable symbols;
    const Str255 line(row.line);
    ASSERT_EQ(line.Length(), static_cast<int64_t>(row.line.size()));
    const NameRead read = ReadName(line, row.start, symbols);
    EXPECT_EQ(read.end, row.end);
    ASSERT_GE(read.symbol, 1);
    ASSERT_LE(read.symbol, symbols.Count());
    EXPECT_EQ(symbols.Name(read.symbol).View(), row.name);
    EXPECT_FALSE(read.list_cut_short);
  }
}

TEST(NameReader, RegistersTheFirstEmptyNameAndFindsItLater) {
  SymbolTable symbols = SymbolsOf({"f(x)"});
  const Str255 line = Stored("f(,(x)) ");
  const NameRead empty = ReadName(line, 3, symbols);  // at the ","
  EXPECT_EQ(empty.symbol, 11);
  EXPECT_EQ(empty.end, 3);
  EXPECT_EQ(symbols.Name(empty.symbol).View(), "");
  EXPECT_EQ(symbols.Sort(empty.symbol), kStreamSort);
  EXPECT_EQ(symbols.Arity(empty.symbol), 0);  // no "(" at its position

  // At a "(" now: the name is known, so nothing is counted.
  EXPECT_EQ(ReadName(line, 4, symbols).symbol, empty.symbol);
  EXPECT_EQ(ReadName(line, line.Length() + 1, symbols).symbol, empty.symbol);  // past the end
  EXPECT_EQ(symbols.Count(), 11);
  EXPECT_EQ(symbols.Arity(empty.symbol), 0);

  // The first empty name read at a "(" takes its arity from the list there.
  SymbolTable fresh;
  const Str255 list = Stored("((x),y)");
  const NameRead first = ReadName(list, 1, fresh);
  EXPECT_EQ(first.symbol, kFirstUserSymbol);
  EXPECT_EQ(first.end, 1);
  EXPECT_FALSE(first.list_cut_short);
  EXPECT_EQ(fresh.Arity(kFirstUserSymbol), 2);
  EXPECT_EQ(ReadName(list, 2, fresh).symbol, kFirstUserSymbol);
  EXPECT_EQ(fresh.Count(), kFirstUserSymbol);
}

TEST(NameReader, FindsKnownNamesWithoutRegisteringThemAgain) {
  SymbolTable symbols = SymbolsOf({"f(x)"});
  struct Known {
    std::string text;
    int64_t index;
    int64_t end;
  };
  const std::vector<Known> known = {
      {"xs", kXs, 3}, {"ys", kYs, 3}, {"zs", kZs, 3}, {"x", kX, 2}, {"y", kY, 2}, {"z", kZ, 2},
      {"0", kZero, 2}, {"1", kOne, 2}, {":(x,xs)", kCons, 2}, {"f", 10, 2},
      // A known name is only looked up: a different or unfinished argument
      // list after it counts for nothing.
      {"f(a,b,c)", 10, 2}, {"f(x", 10, 2},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.text);
    const NameRead read = ReadName(Str255(k.text), 1, symbols);
    EXPECT_EQ(read.symbol, k.index);
    EXPECT_EQ(read.end, k.end);
    EXPECT_FALSE(read.list_cut_short);
  }
  EXPECT_EQ(symbols.Count(), 10);
  EXPECT_EQ(symbols.Arity(10), 1);
}

// A table filled with the user symbols s1..s91 by the name reader alone.
SymbolTable ReadNinetyOneNames() {
  SymbolTable symbols;
  for (int i = 1; i <= 91; ++i) {
    const NameRead read = ReadName(Stored("s" + std::to_string(i)), 1, symbols);
    EXPECT_EQ(read.symbol, kFirstUserSymbol - 1 + i);
  }
  return symbols;
}

TEST(NameReader, RegistersNinetyOneUserSymbols) {
  SymbolTable symbols = ReadNinetyOneNames();
  EXPECT_EQ(symbols.Count(), kMaxSymbols);
  EXPECT_EQ(symbols.Name(kMaxSymbols).View(), "s91");
  EXPECT_EQ(ReadName(Str255("s1"), 1, symbols).symbol, kFirstUserSymbol);
  EXPECT_EQ(symbols.Count(), kMaxSymbols);
}

using NameReaderDeathTest = ::testing::Test;

// On a table the scan of the lines filled and on one the reader filled.
TEST_F(NameReaderDeathTest, TheNinetySecondUserSymbolIsTheRangeStop) {
  for (SymbolTable symbols : {SymbolsOf(ManyNames(91)), ReadNinetyOneNames()}) {
    ASSERT_EQ(symbols.Count(), kMaxSymbols);
    EXPECT_EXIT(ReadName(Str255("s92 "), 1, symbols), test::StoppedFor(StopReason::kTooManyNames),
                "value out of range \\(error #300 at ");
    EXPECT_EXIT(ReadName(Str255(" "), 1, symbols), test::StoppedFor(StopReason::kTooManyNames),
                "value out of range \\(error #300 at ");
  }
}

}  // namespace
}  // namespace stream2trs
