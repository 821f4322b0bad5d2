#include "terms/name_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stored_lines.h"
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
    EXPECT_EQ(scan.lines.Size(), static_cast<int64_t>(row.lines.size()));
  }
}

TEST(SymbolScan, ScansOnlyTheSpecificationLines) {
  InputLines lines;
  lines.entries[0] = Stored("f(x)");
  lines.entries[1] = Stored("*");
  lines.entries[2] = Stored("g(x)");  // never read: it stands after the terminator
  lines.count = 0;
  SymbolTable none;
  EXPECT_EQ(ScanSymbols(lines, none).lines.Size(), 0);
  EXPECT_EQ(none.Count(), 9);

  // Only the lines before the count are read, whatever the terminator holds.
  lines.count = 1;
  lines.entries[1] = Stored("*h(x)");
  SymbolTable one;
  EXPECT_EQ(ScanSymbols(lines, one).lines.Size(), 1);
  ExpectUserSymbols(one, {{"f", 1}});

  // An entry without any character is passed over, and still has its record.
  lines.entries[0] = Str255();
  lines.entries[1] = Stored("k");
  lines.count = 2;
  SymbolTable two;
  const SymbolScan scan = ScanSymbols(lines, two);
  ExpectUserSymbols(two, {{"k", 0}});
  ASSERT_EQ(scan.lines.Size(), 2);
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
    ASSERT_EQ(scan.lines.Size(), 1);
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

// Lines holding the distinct names s1..sN, ten to a line.
std::vector<std::string> ManyNames(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    if ((i - 1) % 10 == 0) lines.emplace_back();
    lines.back().append("s").append(std::to_string(i)).append(" ");
  }
  return lines;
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

using SymbolScanDeathTest = ::testing::Test;

TEST_F(SymbolScanDeathTest, TheNinetySecondUserSymbolIsTheRangeStop) {
  const InputLines lines = LinesOf(ManyNames(92));
  SymbolTable scanned;
  EXPECT_EXIT(ScanSymbols(lines, scanned), ::testing::ExitedWithCode(42),
              "^[^\n]*: value out of range \\(error #300 at (0|[1-9a-f][0-9a-f]*)\\)\n$");

  // The same through the name reader, on a table the scan filled and on
  // one the reader filled.
  for (SymbolTable symbols : {SymbolsOf(ManyNames(91)), ReadNinetyOneNames()}) {
    ASSERT_EQ(symbols.Count(), kMaxSymbols);
    EXPECT_EXIT(ReadName(Str255("s92 "), 1, symbols), ::testing::ExitedWithCode(42),
                "value out of range \\(error #300 at ");
    EXPECT_EXIT(ReadName(Str255(" "), 1, symbols), ::testing::ExitedWithCode(42),
                "value out of range \\(error #300 at ");
  }
}

}  // namespace
}  // namespace stream2trs
