#include "terms/symbols.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/synterr.h"
#include "input/lines.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

struct UserSymbol {
  std::string name;
  int64_t arity;
};

// The user entries 10..Naamhib must be exactly `want`, in this order, each of
// stream sort.
void ExpectUserSymbols(const std::vector<UserSymbol>& want) {
  ASSERT_EQ(Naamhib, kFirstUserSymbol - 1 + static_cast<int64_t>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    const int64_t s = kFirstUserSymbol + static_cast<int64_t>(i);
    SCOPED_TRACE("entry " + std::to_string(s) + " " + ::testing::PrintToString(want[i].name));
    EXPECT_EQ(Naam[s].View(), want[i].name);
    EXPECT_EQ(Ar[s], want[i].arity);
    EXPECT_EQ(Typ[s], kStreamSort);
  }
}

TEST(SymbolTable, InstallsTheNinePredefinedSymbolsAndClearsTheRest) {
  // A run with user symbols first, so that the reset has something to undo.
  ScanLines({"f(x,y) = g(h(x))", "k(a,b,c) = xs"});
  ASSERT_GT(Naamhib, kFirstUserSymbol);

  ScanLines({});
  EXPECT_EQ(Naamhib, 9);
  struct Predefined {
    int64_t index;
    const char* name;
    char sort;
    int64_t arity;
  };
  const Predefined table[] = {
      {kXs, "xs", 's', 0}, {kYs, "ys", 's', 0}, {kZs, "zs", 's', 0},
      {kX, "x", 'd', 0},   {kY, "y", 'd', 0},   {kZ, "z", 'd', 0},
      {kZero, "0", 'd', 0}, {kOne, "1", 'd', 0}, {kCons, ":", 's', 2},
  };
  for (const Predefined& p : table) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(Naam[p.index].View(), p.name);
    EXPECT_EQ(Typ[p.index], p.sort);
    EXPECT_EQ(Ar[p.index], p.arity);
  }
  EXPECT_EQ(Ard[kCons], 1);
  for (int64_t s = kFirstUserSymbol; s <= kMaxSymbols; ++s) {
    SCOPED_TRACE("entry " + std::to_string(s));
    EXPECT_EQ(Typ[s], kUnusedSort);
    EXPECT_EQ(Ar[s], 0);
  }
  EXPECT_FALSE(Synterr);
}

struct ScanRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<UserSymbol> symbols;  // entries from 10 on, in order
};

TEST(SymbolTable, RegistersEveryNameAtItsFirstOccurrenceWithThatArity) {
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
      {"a NUL is part of a name", {std::string("a\0b = c", 7)},
       {{std::string("a\0b", 3), 0}, {"c", 0}}},
      {"the empty name is never registered by the scan", {"f() = g(,)", "((x)) = ( )"},
       {{"f", 1}, {"g", 2}}},
      {"a line starting with * is skipped", {"*f(x) = k", "g"}, {{"g", 0}}},
      {"a star after a blank starts a name", {" *f(x) = k"}, {{"*f", 1}, {"k", 0}}},
      {"an empty line holds no name", {"", "g"}, {{"g", 0}}},
  };
  for (const ScanRow& row : rows) {
    SCOPED_TRACE(row.what);
    ScanLines(row.lines);
    ExpectUserSymbols(row.symbols);
    EXPECT_FALSE(Synterr);
  }
}

TEST(SymbolTable, ScansOnlyTheSpecificationLines) {
  Lines[0] = Stored("f(x)");
  Lines[1] = Stored("*");
  Lines[2] = Stored("g(x)");  // never read: it stands after the terminator
  Lineshib = -1;
  Synterr = false;
  Fillar();
  EXPECT_EQ(Naamhib, 9);

  Lineshib = 0;
  Lines[1] = Stored("*h(x)");
  Fillar();
  ExpectUserSymbols({{"f", 1}});

  // An entry without any character is passed over.
  Lines[0] = Str255();
  Lines[1] = Stored("k");
  Lineshib = 1;
  Fillar();
  ExpectUserSymbols({{"k", 0}});
}

TEST(SymbolTable, LastCharacterOfALineNeverStartsANameInTheScan) {
  // A line of 255 characters keeps no blank: its last character is a name
  // character, which the scan does not start a name at.
  const std::string full = std::string("g").append(253, ' ').append("h");
  ASSERT_EQ(full.size(), 255u);
  ScanLines({full});
  ExpectUserSymbols({{"g", 0}});
  EXPECT_FALSE(Synterr);

  // A name that begins before the last character and runs to the end is
  // read whole; nothing follows it, so its arity is 0 and the flag stays clear.
  const std::string ends_in_name = std::string("ab").append(251, ' ').append("cd");
  ASSERT_EQ(ends_in_name.size(), 255u);
  ScanLines({ends_in_name});
  ExpectUserSymbols({{"ab", 0}, {"cd", 0}});
  EXPECT_FALSE(Synterr);

  const std::string one_long_name = std::string(" ").append(254, 'n');
  ScanLines({one_long_name});
  ExpectUserSymbols({{std::string(254, 'n'), 0}});
  EXPECT_FALSE(Synterr);
}

struct CutShortRow {
  const char* what;
  std::string text;  // stored as the reader would
  int64_t start;     // position of the new name
  std::string name;
  int64_t arity;     // the count reached at the end of the line
};

TEST(SymbolTable, ArgumentListThatTheLineEndsInsideSetsSynterrAtOnce) {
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
    ScanLines({row.text});
    EXPECT_TRUE(Synterr);
    const int64_t s = IndexOf(row.name);
    ASSERT_EQ(s, kFirstUserSymbol);
    EXPECT_EQ(Ar[s], row.arity);

    // Found by the name reader on its own.
    ScanLines({});
    ASSERT_FALSE(Synterr);
    const Str255 line = Stored(row.text);
    int64_t pos = row.start;
    EXPECT_EQ(Leesnaam(pos, line), kFirstUserSymbol);
    EXPECT_EQ(pos, row.start + static_cast<int64_t>(row.name.size()));
    EXPECT_TRUE(Synterr);
    EXPECT_EQ(Ar[kFirstUserSymbol], row.arity);
  }
}

TEST(SymbolTable, NeverClearsSynterr) {
  ScanLines({});
  Synterr = true;
  Lines[0] = Stored("f(x) = g(x,y)");
  Lineshib = 0;
  Fillar();
  EXPECT_TRUE(Synterr);
  ExpectUserSymbols({{"f", 1}, {"g", 2}});
}

TEST(NameReader, EndsNamesAtExactlyTheFiveDelimiters) {
  const std::string delimiters(" (),=");
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    SCOPED_TRACE("byte " + std::to_string(byte));
    const bool delimiter = delimiters.find(c) != std::string::npos;
    EXPECT_EQ(IsDelimiter(c), delimiter);

    ScanLines({});
    const Str255 line(std::string("a") + c + "a ");
    int64_t pos = 1;
    const int64_t s = Leesnaam(pos, line);
    const std::string want = delimiter ? "a" : std::string("a") + c + "a";
    EXPECT_EQ(Naam[s].View(), want);
    EXPECT_EQ(pos, delimiter ? 2 : 4);
  }
}

struct ReadRow {
  const char* what;
  std::string line;  // exactly as given, without an added blank
  int64_t start;
  std::string name;
  int64_t end;  // the position after the name
};

TEST(NameReader, LeavesThePositionOnTheCharacterAfterTheName) {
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
    ScanLines({});
    const Str255 line(row.line);
    ASSERT_EQ(line.Length(), static_cast<int64_t>(row.line.size()));
    int64_t pos = row.start;
    const int64_t s = Leesnaam(pos, line);
    EXPECT_EQ(pos, row.end);
    ASSERT_GE(s, 1);
    ASSERT_LE(s, Naamhib);
    EXPECT_EQ(Naam[s].View(), row.name);
    EXPECT_FALSE(Synterr);
  }
}

TEST(NameReader, RegistersTheFirstEmptyNameAndFindsItLater) {
  ScanLines({"f(x)"});
  const Str255 line = Stored("f(,(x)) ");
  int64_t pos = 3;  // the ","
  const int64_t empty = Leesnaam(pos, line);
  EXPECT_EQ(empty, 11);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(Naam[empty].View(), "");
  EXPECT_EQ(Typ[empty], kStreamSort);
  EXPECT_EQ(Ar[empty], 0);  // no "(" at its position

  pos = 4;  // a "(" now: the name is known, so nothing is counted
  EXPECT_EQ(Leesnaam(pos, line), empty);
  pos = line.Length() + 1;  // past the end
  EXPECT_EQ(Leesnaam(pos, line), empty);
  EXPECT_EQ(Naamhib, 11);
  EXPECT_EQ(Ar[empty], 0);
  EXPECT_FALSE(Synterr);

  // The first empty name read at a "(" takes its arity from the list there.
  ScanLines({});
  const Str255 list = Stored("((x),y)");
  pos = 1;
  EXPECT_EQ(Leesnaam(pos, list), kFirstUserSymbol);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(Ar[kFirstUserSymbol], 2);
  pos = 2;
  EXPECT_EQ(Leesnaam(pos, list), kFirstUserSymbol);
  EXPECT_EQ(Naamhib, kFirstUserSymbol);
  EXPECT_FALSE(Synterr);
}

TEST(NameReader, FindsKnownNamesWithoutRegisteringThemAgain) {
  ScanLines({"f(x)"});
  struct Known {
    std::string text;
    int64_t index;
  };
  const std::vector<Known> known = {
      {"xs", kXs}, {"ys", kYs}, {"zs", kZs}, {"x", kX}, {"y", kY}, {"z", kZ},
      {"0", kZero}, {"1", kOne}, {":(x,xs)", kCons}, {"f", 10},
      // A known name is only looked up: a different or unfinished argument
      // list after it counts for nothing.
      {"f(a,b,c)", 10}, {"f(x", 10},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.text);
    const Str255 line(k.text);
    int64_t pos = 1;
    EXPECT_EQ(Leesnaam(pos, line), k.index);
  }
  EXPECT_EQ(Naamhib, 10);
  EXPECT_EQ(Ar[10], 1);
  EXPECT_FALSE(Synterr);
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

TEST(SymbolTable, HoldsNinetyOneUserSymbols) {
  ScanLines(ManyNames(91));
  EXPECT_EQ(Naamhib, kMaxSymbols);
  EXPECT_EQ(Naam[kFirstUserSymbol].View(), "s1");
  EXPECT_EQ(Naam[kMaxSymbols].View(), "s91");
  EXPECT_EQ(Typ[kMaxSymbols], kStreamSort);
  EXPECT_FALSE(Synterr);

  // A full table still finds every name it holds.
  const Str255 line("s91 ");
  int64_t pos = 1;
  EXPECT_EQ(Leesnaam(pos, line), kMaxSymbols);
  pos = 1;
  EXPECT_EQ(Leesnaam(pos, Str255("xs")), kXs);
}

using SymbolTableDeathTest = ::testing::Test;

TEST_F(SymbolTableDeathTest, TheNinetySecondUserSymbolIsTheRangeStop) {
  StoreLines(ManyNames(92));
  EXPECT_EXIT(Fillar(), ::testing::ExitedWithCode(42),
              "^[^\n]*: value out of range \\(error #300 at (0|[1-9a-f][0-9a-f]*)\\)\n$");

  // The same through the name reader on a full table.
  ScanLines(ManyNames(91));
  const Str255 line("s92 ");
  int64_t pos = 1;
  EXPECT_EXIT(Leesnaam(pos, line), ::testing::ExitedWithCode(42),
              "value out of range \\(error #300 at ");
  pos = 1;
  EXPECT_EXIT(Leesnaam(pos, Str255(" ")), ::testing::ExitedWithCode(42),
              "value out of range \\(error #300 at ");
}

}  // namespace
}  // namespace stream2trs
