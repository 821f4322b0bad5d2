#include "checks/specification_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/input_lines.h"
#include "stored_lines.h"
#include "terms/specification.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {
namespace {

struct Row {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  std::optional<int64_t> failing_line;
};

TEST(LoadAndCheck, GivesTheVerdictOfTheFirstStageThatFails) {
  const std::vector<Row> rows = {
      {"every stage passes", {"f(:(x,xs)) = :(x,g(xs))", "g(xs) = f(xs)"}, {}, std::nullopt},
      {"a syntax fault hides a symbol without equations", {"f(xs) = g(xs)", "h(xs)"},
       {"syntax error"}, 1},
      {"a syntax fault hides an earlier pattern not allowed",
       {"f(g(xs)) = xs", "g(xs) = xs", "h(xs)"}, {"syntax error"}, 2},
      {"a definition fault hides a type error", {"f(xs) = :(xs,xs)", "f(ys) = :(ys,ys)"},
       {"too many equations for symbol f"}, 1},
      {"the data positions are inferred before the definition check",
       {"f(x,xs) = xs", "f(1,xs) = xs"}, {"wrong equations for symbol f"}, 1},
      {"a type error hides a pattern not allowed", {"f(:(0,xs)) = :(xs,xs)"}, {"type error"}, 0},
      {"a pattern not allowed hides both variable faults", {"f(:(x,ys),x) = zs"},
       {"wrong rule for f"}, 0},
      {"the variable conditions come last, with both their lines", {"f(x,x) = y"},
       {"variable in rhs not occurring in lhs", "variable occurring more than once in lhs"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const CheckedSpecification checked = LoadAndCheck(LinesOf(row.lines));
    EXPECT_EQ(checked.verdict.lines, row.expected);
    EXPECT_EQ(checked.verdict.failing_line, row.failing_line);
  }
}

TEST(LoadAndCheck, InfersTheDataPositionsOnlyOnceTheLinesHaveLoaded) {
  // An equation for ':' with a data tail makes ':' take data twice.
  const CheckedSpecification loaded = LoadAndCheck(LinesOf({":(x,y) = x", "f(xs) = g(xs)"}));
  EXPECT_EQ(loaded.verdict.lines, std::vector<std::string>{"no equation for symbol g"});
  EXPECT_EQ(loaded.specification.symbols.DataPositions(kCons), 2);

  const CheckedSpecification rejected = LoadAndCheck(LinesOf({":(x,y) = x", "f(xs)"}));
  EXPECT_EQ(rejected.verdict.lines, std::vector<std::string>{"syntax error"});
  EXPECT_EQ(rejected.specification.symbols.DataPositions(kCons), 1);
}

TEST(LoadAndCheck, ParsesEveryTermAfterASyntaxFaultAsItsRootAlone) {
  // Read on its own, the argument of g is the empty name before the blank,
  // which the parse registers; it is no name of the scan, which starts none
  // at a delimiter.
  const CheckedSpecification alone = LoadAndCheck(LinesOf({"g( x) = xs"}));
  EXPECT_EQ(alone.verdict.lines, std::vector<std::string>{"syntax error"});
  EXPECT_EQ(alone.verdict.failing_line, 0);
  EXPECT_NE(alone.specification.symbols.Find(""), 0);

  // After the fault of an earlier line, the same line gives g alone, and
  // the empty name is never read.
  const CheckedSpecification later = LoadAndCheck(LinesOf({"f(xs)", "g( x) = xs"}));
  EXPECT_EQ(later.verdict.lines, std::vector<std::string>{"syntax error"});
  EXPECT_EQ(later.verdict.failing_line, 0);
  EXPECT_EQ(later.specification.symbols.Find(""), 0);
  ASSERT_EQ(later.specification.equations.size(), 2u);
  const Term& lhs = later.specification.equations[1].lhs;
  EXPECT_EQ(lhs[1].symbol, SymbolNamed(later.specification.symbols, "g"));
  EXPECT_EQ(lhs[1].first, 0);
  EXPECT_EQ(lhs[2].symbol, 0);

  // A fault in a left-hand side leaves the right-hand side of its own line
  // its root alone too.
  const CheckedSpecification same_line = LoadAndCheck(LinesOf({"g( x) = h(y)"}));
  EXPECT_EQ(same_line.verdict.lines, std::vector<std::string>{"syntax error"});
  ASSERT_EQ(same_line.specification.equations.size(), 1u);
  const Term& rhs = same_line.specification.equations[0].rhs;
  EXPECT_EQ(rhs[1].symbol, SymbolNamed(same_line.specification.symbols, "h"));
  EXPECT_EQ(rhs[1].first, 0);
}

TEST(LoadAndCheck, ReportsTheInputLineOfTheEquationThatFails) {
  // An entry passed over by the loader still counts as a line, so the
  // failing line is not the equation's place among the equations.
  InputLines lines = LinesOf({"*", "f(xs) = xs", "g(x,x) = x"});
  const CheckedSpecification checked = LoadAndCheck(lines);
  EXPECT_EQ(checked.verdict.lines,
            std::vector<std::string>{"variable occurring more than once in lhs"});
  EXPECT_EQ(checked.verdict.failing_line, 2);
}

}  // namespace
}  // namespace stream2trs
