/*
 * Solves small stream programs and compares entries of their tables with expected values under
 * both bounds, then alters solved tables to see TablesBoundFromAbove refuse them.
 */
#include "productivity/production_tables.h"

#include <gtest/gtest.h>

#include "stream_programs.h"

namespace stream2trs {
namespace {

// The least solution for s is 1: from 0, s becomes 1 + tail(tail(0)) = 1, and then 1 +
// tail(tail(1)) = 1 again, since tail takes one away and stops at 0.
TEST(ProductionTables, TheBetterRuleBoundsFromAbove) {
  const StreamProgram program = ProgramOf({"s = :(0,tail(tail(s)))", "tail(:(y,ys)) = ys", "ones = :(1,ones)"});
  const std::optional<ProductionTables> tables = SolveProductionTables(program, TableBound::kUpper);
  ASSERT_TRUE(tables.has_value());
  const int64_t tail = SymbolNamed(program, "tail");
  EXPECT_EQ(tables->At(program, tail, {0}), 0);
  EXPECT_EQ(tables->At(program, tail, {5}), 4);
  EXPECT_EQ(tables->At(program, tail, {kMore}), kMore);
  EXPECT_EQ(tables->At(program, SymbolNamed(program, "s"), {}), 1);  // element 1 is never computed
  EXPECT_EQ(tables->At(program, SymbolNamed(program, "ones"), {}), kMore);
  EXPECT_TRUE(TablesBoundFromAbove(program, *tables));
}

TEST(ProductionTables, TheCheckRefusesATableThatAnEquationExceedsOrThatShrinks) {
  const StreamProgram program = ProgramOf({"s = :(0,tail(tail(s)))", "tail(:(y,ys)) = ys"});
  const ProductionTables solved = *SolveProductionTables(program, TableBound::kUpper);
  const std::size_t tail = static_cast<std::size_t>(SymbolNamed(program, "tail") - kFirstUserSymbol);
  ProductionTables exceeded = solved;
  // With one stream argument the index is the input itself. The table still grows (3 at 4, 3 at 5,
  // 5 at 6), so it is the equation that refuses it.
  exceeded.values.at(tail).at(5) = 3;  // tail yields 4 of 5
  EXPECT_FALSE(TablesBoundFromAbove(program, exceeded));
  ProductionTables shrinking = solved;
  shrinking.values.at(tail).at(0) = 9;  // more for nothing than for one element
  EXPECT_FALSE(TablesBoundFromAbove(program, shrinking));
}

TEST(ProductionTables, TheWorseRuleAtACaseOnData) {
  const StreamProgram program = ProgramOf({"f(:(x,xs)) = g(x,xs)", "g(0,xs) = :(0,f(xs))", "g(1,xs) = f(xs)"});
  const ProductionTables lower = *SolveProductionTables(program, TableBound::kLower);
  const ProductionTables upper = *SolveProductionTables(program, TableBound::kUpper);
  const int64_t f = SymbolNamed(program, "f");
  // The rule for 1 adds nothing, so the worse choice stays at 0; the rule for 0 adds one element
  // per element read, so the better one reaches 10.
  EXPECT_EQ(lower.At(program, f, {10}), 0);  // every element may be a 1, which it drops
  EXPECT_EQ(upper.At(program, f, {10}), 10);
}

}  // namespace
}  // namespace stream2trs
