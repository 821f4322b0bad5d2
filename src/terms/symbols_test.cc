/*
 * Pins down the contract of the symbol table: its fixed starting entries, how user names are
 * appended after them, and what happens at its bounds. Each test builds its own table, so no state
 * passes between tests. Most results are read back both by index and by name, since the table
 * keeps its fields and its name index separately and an addition has to update both. Stops are
 * observed from outside, by the way the process ends and what it prints.
 */
#include "terms/symbols.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include "stop_ending.h"

namespace stream2trs {
namespace {

struct Predefined {
  int64_t index;
  const char* name;
  char sort;
  int64_t arity;
};

// Names, sorts and arities are written out as literals, so a changed sort constant or table entry
// shows up here as a mismatch.
constexpr Predefined kPredefinedSymbols[] = {
    {kXs, "xs", 's', 0},  {kYs, "ys", 's', 0}, {kZs, "zs", 's', 0},
    {kX, "x", 'd', 0},    {kY, "y", 'd', 0},   {kZ, "z", 'd', 0},
    {kZero, "0", 'd', 0}, {kOne, "1", 'd', 0}, {kCons, ":", 's', 2},
};

TEST(SymbolTable, StartsWithTheNinePredefinedSymbolsAndTheRestUnused) {
  const SymbolTable symbols;
  EXPECT_EQ(symbols.Count(), 9);
  for (const Predefined& p : kPredefinedSymbols) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(symbols.Name(p.index).View(), p.name);
    EXPECT_EQ(symbols.Sort(p.index), p.sort);
    EXPECT_EQ(symbols.Arity(p.index), p.arity);
    EXPECT_EQ(symbols.Find(p.name), p.index);
    // A data head and a stream tail for ":", no data position for the rest.
    EXPECT_EQ(symbols.DataPositions(p.index), p.index == kCons ? 1 : 0);
  }
  // Entries past the count may still be read as long as they lie within the table; they show the
  // blank sort and zeros.
  for (int64_t s = kFirstUserSymbol; s <= kMaxSymbols; ++s) {
    SCOPED_TRACE("entry " + std::to_string(s));
    EXPECT_EQ(symbols.Sort(s), kUnusedSort);
    EXPECT_EQ(symbols.Arity(s), 0);
    EXPECT_EQ(symbols.DataPositions(s), 0);
  }
}

TEST(SymbolTable, PredefinedNamesAreTheNamesOfTheTable) {
  const SymbolTable symbols;
  for (const Predefined& p : kPredefinedSymbols) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(PredefinedName(p.index), p.name);
    EXPECT_EQ(PredefinedName(p.index), symbols.Name(p.index).View());
  }
}

TEST(SymbolTable, AddsUserSymbolsInOrderOfStreamSort) {
  SymbolTable symbols;
  EXPECT_EQ(symbols.Add("f", 1), kFirstUserSymbol);
  // The empty string is a name like any other: it takes entry 11 and can be found there.
  EXPECT_EQ(symbols.Add("", 0), kFirstUserSymbol + 1);
  EXPECT_EQ(symbols.Add("h", 3), kFirstUserSymbol + 2);
  EXPECT_EQ(symbols.Count(), kFirstUserSymbol + 2);

  EXPECT_EQ(symbols.Name(kFirstUserSymbol).View(), "f");
  EXPECT_EQ(symbols.Arity(kFirstUserSymbol), 1);
  EXPECT_EQ(symbols.Name(kFirstUserSymbol + 1).View(), "");
  EXPECT_EQ(symbols.Arity(kFirstUserSymbol + 2), 3);
  for (int64_t s = kFirstUserSymbol; s <= symbols.Count(); ++s) {
    EXPECT_EQ(symbols.Sort(s), kStreamSort);
    EXPECT_EQ(symbols.DataPositions(s), 0);
  }
  EXPECT_EQ(symbols.Find("f"), kFirstUserSymbol);
  EXPECT_EQ(symbols.Find(""), kFirstUserSymbol + 1);
  EXPECT_EQ(symbols.Find("h"), kFirstUserSymbol + 2);
  // No entry has index 0, so 0 can stand for a name that is not found.
  EXPECT_EQ(symbols.Find("g"), 0);
  // The entry after the last in use is still unused.
  EXPECT_EQ(symbols.Sort(kFirstUserSymbol + 3), kUnusedSort);

  symbols.SetDataPositions(kFirstUserSymbol, 2);
  EXPECT_EQ(symbols.DataPositions(kFirstUserSymbol), 2);
  EXPECT_EQ(symbols.DataPositions(kFirstUserSymbol + 1), 0);
}

TEST(SymbolTable, CopiesAreIndependentTables) {
  SymbolTable symbols;
  symbols.Add("f", 1);
  // The copy must carry its own name index as well as its own fields, or "g" added to the copy
  // would be found through the original.
  SymbolTable copy = symbols;
  copy.Add("g", 2);
  copy.SetDataPositions(kFirstUserSymbol, 1);

  EXPECT_EQ(symbols.Count(), kFirstUserSymbol);
  EXPECT_EQ(symbols.Find("g"), 0);
  EXPECT_EQ(symbols.Sort(kFirstUserSymbol + 1), kUnusedSort);
  EXPECT_EQ(symbols.DataPositions(kFirstUserSymbol), 0);
  EXPECT_EQ(copy.Find("f"), kFirstUserSymbol);
  EXPECT_EQ(copy.Find("g"), kFirstUserSymbol + 1);

  // A table assigned a fresh one forgets its user names, in the index too.
  copy = SymbolTable();
  EXPECT_EQ(copy.Count(), 9);
  EXPECT_EQ(copy.Find("f"), 0);
  EXPECT_EQ(copy.Find("g"), 0);
  EXPECT_EQ(copy.Find(":"), kCons);
  EXPECT_EQ(copy.Sort(kFirstUserSymbol), kUnusedSort);
  // Numbering starts again at 10, although "g" was entry 11 before the assignment.
  EXPECT_EQ(copy.Add("g", 0), kFirstUserSymbol);
}

TEST(Delimiters, AreExactlyBlankParenthesesCommaAndEquals) {
  const std::string delimiters(" (),=");
  // The counter is an int because a char could not reach 256. Bytes from 128 up become negative
  // where char is signed, so this also covers the conversion to unsigned that IsDelimiter makes
  // before it indexes its table.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    SCOPED_TRACE("byte " + std::to_string(byte));
    EXPECT_EQ(IsDelimiter(c), delimiters.find(c) != std::string::npos);
  }
}

using SymbolTableDeathTest = ::testing::Test;

TEST_F(SymbolTableDeathTest, PredefinedNameOutsideOneToNineIsTheRangeStop) {
  EXPECT_EXIT(PredefinedName(0), test::StoppedFor(StopReason::kInternalFault),
              "value out of range \\(error #300 at ");
  EXPECT_EXIT(PredefinedName(10), test::StoppedFor(StopReason::kInternalFault),
              "value out of range \\(error #300 at ");
}

TEST_F(SymbolTableDeathTest, EntryOutsideTheTableIsTheRangeStop) {
  const SymbolTable symbols;
  // The last entry is still within bounds; the stops below are for the indices just outside, 0 and
  // one past the end.
  EXPECT_EQ(symbols.Sort(kMaxSymbols), kUnusedSort);
  EXPECT_EXIT(symbols.Name(0), test::StoppedFor(StopReason::kInternalFault), "value out of range");
  EXPECT_EXIT(symbols.Arity(kMaxSymbols + 1), test::StoppedFor(StopReason::kInternalFault), "value out of range");
  EXPECT_EXIT(symbols.Sort(0), test::StoppedFor(StopReason::kInternalFault), "value out of range");
  EXPECT_EXIT(symbols.DataPositions(kMaxSymbols + 1), test::StoppedFor(StopReason::kInternalFault),
              "value out of range");
}

TEST_F(SymbolTableDeathTest, NinetyOneUserSymbolsFitAndTheNinetySecondIsTheRangeStop) {
  SymbolTable symbols;
  // The nine predefined symbols and 91 names fill the table to its capacity of 100.
  for (int i = 1; i <= 91; ++i) symbols.Add("s" + std::to_string(i), 0);
  EXPECT_EQ(symbols.Count(), kMaxSymbols);
  EXPECT_EQ(symbols.Name(kMaxSymbols).View(), "s91");
  EXPECT_EQ(symbols.Find("s91"), kMaxSymbols);
  // The message is the one of any range stop, but the stop reason tells a full table from an
  // internal fault. The pattern is anchored at both ends, so nothing else may be printed.
  EXPECT_EXIT(symbols.Add("s92", 0), test::StoppedFor(StopReason::kTooManyNames),
              "^[^\n]*: value out of range \\(error #300 at (0|[1-9a-f][0-9a-f]*)\\)\n$");
}

TEST(SymbolTable, OneThatGoesOnWhenFullKeepsTheFirstNameTooMany) {
  SymbolTable symbols;
  symbols.GoOnWhenFull();
  for (int i = 1; i <= 91; ++i) symbols.Add("s" + std::to_string(i), 0);
  EXPECT_FALSE(symbols.NameTooMany().has_value());
  // The index handed out is that of "s91", whose name stays in place; the arity passed with "s92"
  // is dropped.
  EXPECT_EQ(symbols.Add("s92", 1), kMaxSymbols);
  EXPECT_EQ(symbols.Add("s93", 2), kMaxSymbols);
  ASSERT_TRUE(symbols.NameTooMany().has_value());
  EXPECT_EQ(symbols.NameTooMany()->View(), "s92");
  EXPECT_EQ(symbols.Count(), kMaxSymbols);
  EXPECT_EQ(symbols.Name(kMaxSymbols).View(), "s91");
  // A name that did not fit never enters the name index, so looking it up again still gives 0.
  EXPECT_EQ(symbols.Find("s92"), 0);
}

}  // namespace
}  // namespace stream2trs
