#include "checks/symbol_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stop_ending.h"
#include "stored_lines.h"
#include "terms/name_reader.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

using std::string_literals::operator""s;

struct UserSymbol {
  std::string name;
  int64_t arity;
};

// The user entries of `symbols` must be exactly `want`, in this order, each
// of stream sort.
void ExpectUserSymbols(const SymbolTable& symbols, const std::vector<UserSymbol>& want) {
  ASSERT_EQ(symbols.Count(), kFirstUserSymbol - 1 + static_cast<int64_t>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    const int64_t s = kFirstUserSymbol + static_cast<int64_t>(i);
    SCOPED_TRACE("entry " + std::to_string(s) + " " + ::testing::PrintToString(want[i].name));
    EXPECT_EQ(symbols.Name(s).View(), want[i].name);
    EXPECT_EQ(symbols.Arity(s), want[i].arity);
    EXPECT_EQ(symbols.Sort(s), kStreamSort);
  }
}

struct ScanRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<UserSymbol> symbols;  // entries from 10 on, in order
};

TEST(SymbolScan, RegistersEveryNameAtItsFirstOccurrenceWithThatArity) {
  const std::vector<ScanRow> rows = {
      {"no user names", {"xs = :(x,xs)", "0 = 1", "y = z", "ys = zs"}, {}},
      {"left to right over both sides", {"f(xs) = g(xs,f(xs))"}, {{"f", 1}, {"g", 2}}},
      {"line by line", {"g(x) = f(x)", "h = f(x,y)"}, {{"g", 1}, {"f", 1}, {"h", 0}}},
      {"a comma inside inner parentheses is not counted", {"g(h(x,y),z)"}, {{"g", 2}, {"h", 2}}},
      {"an empty argument list is one argument", {"f()"}, {{"f", 1}}},
      {"three arguments are counted as three", {"f(a,b,c)"},
       {{"f", 3}, {"a", 0}, {"b", 0}, {"c", 0}}},
      {"blanks and = inside the list are passed over", {"f(x =,y)"}, {{"f", 2}}},
      {"nested lists and a parenthesised argument", {"f(g(x,h(y)),(z))"},
       {{"f", 2}, {"g", 2}, {"h", 1}}},
      {"a name first used bare keeps arity 0", {"f f(x,y)"}, {{"f", 0}}},
      {"a later line does not change the arity", {"g = g(x)", "g(x,y) = g"}, {{"g", 0}}},
      {"a later occurrence with more arguments does not either", {"f(x) = f(x,y)"}, {{"f", 1}}},
      {"a colon inside a name, digits, hd", {"x:xs = 10(hd)"}, {{"x:xs", 0}, {"10", 1}, {"hd", 0}}},
      {"case matters and longer names are new", {"F = f", "X = XS", "00 = xs1"},
       {{"F", 0}, {"f", 0}, {"X", 0}, {"XS", 0}, {"00", 0}, {"xs1", 0}}},
      {"a tab and a star inside names", {"a\tb = c*d"}, {{"a\tb", 0}, {"c*d", 0}}},
      {"bytes above 127", {"\x80\xff(x) = \xe9t\xe9"}, {{"\x80\xff", 1}, {"\xe9t\xe9", 0}}},
      {"a carriage return at the end of a line is a name", {"f(x)\r"}, {{"f", 1}, {"\r", 0}}},
      {"a carriage return ends a name only when a delimiter follows", {"f\r(x) = g"},
       {{"f\r", 1}, {"g", 0}}},
      {"a NUL is part of a name", {"a\0b = c"s}, {{"a\0b"s, 0}, {"c", 0}}},
      {"the empty name is never registered by the scan", {"f() = g(,)", "((x)) = ( )"},
       {{"f", 1}, {"g", 2}}},
      {"a line starting with * is skipped", {"*f(x) = k", "g"}, {{"g", 0}}},
      {"a star after a blank starts a name", {" *f(x) = k"}, {{"*f", 1}, {"k", 0}}},
      {"an empty line holds no name", {"", "g"}, {{"g", 0}}},
  };
  for (const ScanRow& row : rows) {
    SCOPED_TRACE(row.what);
    SymbolTable symbols;
    const SymbolScan scan = ScanSymbols(LinesOf(row.lines), symbols);
    ExpectUserSymbols(symbols, row.symbols);
    EXPECT_FALSE(scan.cut_short_line.has_value());
  }
}

TEST(SymbolScan, ScansOnlyTheSpecificationLines) {
  InputLines lines;
  lines.entries[0] = Stored("f(x)");
  lines.entries[1] = Stored("*");
  lines.entries[2] = Stored("g(x)");  // never read: it stands after the terminator
  lines.count = 0;
  SymbolTable none;
  ScanSymbols(lines, none);
  EXPECT_EQ(none.Count(), 9);

  // Only the lines before the count are read, whatever the terminator holds.
  lines.count = 1;
  lines.entries[1] = Stored("*h(x)");
  SymbolTable one;
  ScanSymbols(lines, one);
  ExpectUserSymbols(one, {{"f", 1}});

  // An entry without any character is passed over, and still has its record.
  lines.entries[0] = Str255();
  lines.entries[1] = Stored("k");
  lines.count = 2;
  SymbolTable two;
  const SymbolScan scan = ScanSymbols(lines, two);
  ExpectUserSymbols(two, {{"k", 0}});
  const std::optional<NameRead> k = scan.lines[1].At(1);
  ASSERT_TRUE(k.has_value());
  EXPECT_EQ(k->symbol, kFirstUserSymbol);
}

TEST(SymbolScan, AddsToTheTableItIsGiven) {
  SymbolTable symbols;
  symbols.Add("g", 2);
  const SymbolScan scan = ScanSymbols(LinesOf({"g(x) = g(x", "f(x)"}), symbols);
  // g is known, so its lists count for nothing; f is new, with a whole list.
  ExpectUserSymbols(symbols, {{"g", 2}, {"f", 1}});
  EXPECT_FALSE(scan.cut_short_line.has_value());
}

TEST(SymbolScan, LastCharacterOfALineNeverStartsAName) {
  // A line of 255 characters keeps no blank: its last character is a name
  // character, which the scan does not start a name at.
  const std::string full = std::string("g").append(253, ' ').append("h");
  ASSERT_EQ(full.size(), 255u);
  SymbolTable symbols;
  EXPECT_FALSE(ScanSymbols(LinesOf({full}), symbols).cut_short_line.has_value());
  ExpectUserSymbols(symbols, {{"g", 0}});

  // A name that begins before the last character and runs to the end is
  // read whole; nothing follows it, so its arity is 0 and no list is cut.
  const std::string ends_in_name = std::string("ab").append(251, ' ').append("cd");
  ASSERT_EQ(ends_in_name.size(), 255u);
  SymbolTable two_names;
  EXPECT_FALSE(ScanSymbols(LinesOf({ends_in_name}), two_names).cut_short_line.has_value());
  ExpectUserSymbols(two_names, {{"ab", 0}, {"cd", 0}});

  SymbolTable one_long_name;
  const std::string long_line = std::string(" ").append(254, 'n');
  EXPECT_FALSE(ScanSymbols(LinesOf({long_line}), one_long_name).cut_short_line.has_value());
  ExpectUserSymbols(one_long_name, {{std::string(254, 'n'), 0}});
}

struct CutShortRow {
  const char* what;
  std::string text;  // stored as the reader would
  int64_t start;     // position of the new name
  std::string name;
  int64_t arity;  // the count reached at the end of the line
};

TEST(SymbolScan, ArgumentListThatTheLineEndsInsideIsAFault) {
  const std::vector<CutShortRow> rows = {
      {"two arguments seen", "f(x,y", 1, "f", 2},
      {"nothing after the (", "f(", 1, "f", 1},
      {"a comma at depth 2 is not counted", "f(a,(b,c", 1, "f", 2},
      {"one ) closes only the inner list", "f((x)", 1, "f", 1},
      {"the ( is the last character of a full line", std::string(253, ' ') + "h(", 254, "h", 1},
  };
  for (const CutShortRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Found by the scan of the specification lines.
    SymbolTable scanned;
    const SymbolScan scan = ScanSymbols(LinesOf({row.text}), scanned);
    EXPECT_EQ(scan.cut_short_line, std::optional<int64_t>(0));
    ASSERT_EQ(IndexOf(scanned, row.name), kFirstUserSymbol);
    EXPECT_EQ(scanned.Arity(kFirstUserSymbol), row.arity);

    // Found by the name reader on its own.
    SymbolTable symbols;
    const NameRead read = ReadName(Stored(row.text), row.start, symbols);
    EXPECT_EQ(read.symbol, kFirstUserSymbol);
    EXPECT_EQ(read.end, row.start + static_cast<int64_t>(row.name.size()));
    EXPECT_TRUE(read.list_cut_short);
    EXPECT_EQ(symbols.Name(kFirstUserSymbol).View(), row.name);
    EXPECT_EQ(symbols.Arity(kFirstUserSymbol), row.arity);
  }
}

TEST(SymbolScan, NamesTheFirstLineWhoseNewListIsCutShort) {
  struct Row {
    const char* what;
    std::vector<std::string> lines;
    std::optional<int64_t> line;
  };
  const std::vector<Row> rows = {
      {"later faults and sound lines change nothing", {"f(x) = g(x)", "h(x", "k(y", "m = m"}, 1},
      {"a fault on the first line", {"h(", "k(y"}, 0},
      {"a known name's unfinished list is no fault of the scan", {"f(x) = f(x", "f(x"}, {}},
      {"a line passed over still counts", {"", "*", "h(x"}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SymbolTable symbols;
    EXPECT_EQ(ScanSymbols(LinesOf(row.lines), symbols).cut_short_line, row.line);
  }
}

TEST(SymbolScan, RecordsWhereItStartedEachName) {
  struct Started {
    int64_t pos;
    std::string name;
    int64_t end;
  };
  struct Row {
    std::string text;
    std::vector<Started> names;  // every position at which a name was started
  };
  const std::vector<Row> rows = {
      {"f(x,gh) = g(x)", {{1, "f", 2}, {3, "x", 4}, {5, "gh", 7}, {11, "g", 12}, {13, "x", 14}}},
      // Run to the end of a full line, past its last character.
      {" " + std::string(254, 'n'), {{2, std::string(254, 'n'), 256}}},
      // A name in the last character is not started, and the empty name never.
      {"f() = " + std::string(248, ' ') + "q", {{1, "f", 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    SymbolTable symbols;
    const SymbolScan scan = ScanSymbols(LinesOf({row.text}), symbols);
    const ScannedLine& scanned = scan.lines[0];
    std::vector<bool> started(Str255::kCapacity + 2, false);
    for (const Started& name : row.names) {
      SCOPED_TRACE("position " + std::to_string(name.pos));
      started[static_cast<std::size_t>(name.pos)] = true;
      const std::optional<NameRead> read = scanned.At(name.pos);
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(read->symbol, IndexOf(symbols, name.name));
      EXPECT_NE(read->symbol, 0);
      EXPECT_EQ(read->end, name.end);
      EXPECT_FALSE(read->list_cut_short);
    }
    for (int64_t pos = -1; pos <= Str255::kCapacity + 1; ++pos) {
      if (pos >= 0 && started[static_cast<std::size_t>(pos)]) continue;
      EXPECT_FALSE(scanned.At(pos).has_value()) << "position " << pos;
    }
  }
}

TEST(SymbolScan, HoldsNinetyOneUserSymbols) {
  SymbolTable symbols;
  EXPECT_FALSE(ScanSymbols(LinesOf(ManyNames(91)), symbols).cut_short_line.has_value());
  EXPECT_EQ(symbols.Count(), kMaxSymbols);
  EXPECT_EQ(symbols.Name(kFirstUserSymbol).View(), "s1");
  EXPECT_EQ(symbols.Name(kMaxSymbols).View(), "s91");
  EXPECT_EQ(symbols.Sort(kMaxSymbols), kStreamSort);

  // A full table still finds every name it holds.
  EXPECT_EQ(ReadName(Str255("s91 "), 1, symbols).symbol, kMaxSymbols);
  EXPECT_EQ(ReadName(Str255("s50 "), 1, symbols).symbol, kFirstUserSymbol + 49);
  EXPECT_EQ(ReadName(Str255("xs"), 1, symbols).symbol, kXs);
  EXPECT_EQ(symbols.Count(), kMaxSymbols);
}


using SymbolScanDeathTest = ::testing::Test;

TEST_F(SymbolScanDeathTest, TheNinetySecondUserSymbolIsTheRangeStop) {
  const InputLines lines = LinesOf(ManyNames(92));
  SymbolTable scanned;
  EXPECT_EXIT(ScanSymbols(lines, scanned), test::StoppedFor(StopReason::kTooManyNames),
              "^[^\n]*: value out of range \\(error #300 at (0|[1-9a-f][0-9a-f]*)\\)\n$");
}

}  // namespace
}  // namespace stream2trs
