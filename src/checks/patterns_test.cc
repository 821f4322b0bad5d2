/*
 * Exercises the argument-pattern check at two levels: single arguments picked by node, and whole
 * specifications judged by their verdict. The first test takes its terms from LeftSidesOf and
 * judges the last left-hand side of a row. The second passes full equations through LoadedOf and
 * compares both the message lines and the failing line. Each table row carries a description that
 * is put in the trace, so a failure names its case.
 */
#include "checks/patterns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stored_lines.h"
#include "terms/specification.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

struct ArgumentRow {
  const char* what;
  std::vector<std::string> lines;  // the arguments of the last left-hand side are judged
  std::vector<bool> allowed;       // one per argument of its root, in order
};

TEST(IsAllowedArgument, TakesVariablesDataConstantsAndPatternsOfAStreamVariable) {
  // In rows of two lines the earlier one prepares the symbols. With "c = 0" before "f(c)", c is
  // registered ahead of f and becomes the first user symbol, which puts the argument right on the
  // lower edge of the rejected range.
  const std::vector<ArgumentRow> rows = {
      {"a stream variable", {"f(xs)"}, {true}},
      {"a data variable", {"f(x)"}, {true}},
      {"the constant 0", {"f(0)"}, {true}},
      {"the constant 1", {"f(1)"}, {true}},
      {"a constant and a stream variable", {"f(0,ys)"}, {true, true}},
      {"the pattern of xs", {"f(:(x,xs))"}, {true}},
      {"the patterns of ys and zs", {"f(:(y,ys),:(z,zs))"}, {true, true}},
      {"a repeated variable: linearity is not looked at here", {"f(x,x)"}, {true, true}},
      {"sorts are not compared: a data variable in a pattern's place", {"f(:(x,xs))", "f(y)"},
       {true}},
      {"a pattern whose head and tail do not belong together", {"f(:(x,ys))"}, {false}},
      {"a pattern whose head belongs to another stream variable", {"f(:(y,xs))"}, {false}},
      {"a pattern whose tail is a data variable", {"f(:(xs,x))"}, {false}},
      {"a tail that is a data variable three below the head", {"f(:(1,y))"}, {false}},
      {"a pattern whose head is a constant", {"f(:(0,xs))"}, {false}},
      {"a pattern whose tail is a pattern", {"f(:(x,:(y,ys)))"}, {false}},
      {"a pattern whose tail is a user symbol", {"c = xs", "f(:(x,c))"}, {false}},
      {"a call of a user symbol", {"f(g(xs))"}, {false}},
      {"the first user symbol", {"c = 0", "f(c)"}, {false}},
      {"a user symbol as second argument", {"f(xs,g)"}, {true, false}},
      {"a user symbol as first argument", {"f(g,xs)"}, {false, true}},
      {"the arguments of a cons root", {":(x,xs)"}, {true, true}},
      {"a pattern as argument of a cons root", {":(x,:(0,ys))"}, {true, false}},
  };
  for (const ArgumentRow& row : rows) {
    SCOPED_TRACE(row.what);
    const Specification specification = LeftSidesOf(row.lines);
    // back() needs at least one equation, so a row that loaded none must end the test here.
    ASSERT_FALSE(specification.equations.empty());
    const Term& lhs = specification.equations.back().lhs;
    const int64_t arity = specification.symbols.Arity(lhs[1].symbol);
    // Equal sizes keep the reads of the flags in range: a second flag exists whenever the arity is
    // 2. A row needs a root with at least one argument, because the first flag is read without a
    // test.
    ASSERT_EQ(arity, static_cast<int64_t>(row.allowed.size()));
    EXPECT_EQ(IsAllowedArgument(lhs, lhs[1].first), row.allowed[0]);
    if (arity == 2) {
      EXPECT_EQ(IsAllowedArgument(lhs, lhs[1].second), row.allowed[1]);
    }
  }
}

struct CheckRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  std::optional<int64_t> failing_line;
};

TEST(CheckPatterns, NamesTheRootOfTheFirstEquationWithAnArgumentNotAllowed) {
  // The line is 245 + 6 = 251 characters and still fits a stored line, but the message is 15 + 245
  // = 260, longer than a Str255 holds. The row would fail if the message were built in one.
  const std::string long_name(245, 'n');
  // In the row with c(g), the bare c of the line before has already fixed the arity at 0, so the
  // argument list is not judged.
  const std::vector<CheckRow> rows = {
      {"no equations", {}, {}, std::nullopt},
      {"allowed arguments only",
       {"f(:(x,xs)) = xs", "g(0,:(y,ys)) = ys", "ones = :(1,ones)", ":(x,xs) = xs"}, {},
       std::nullopt},
      {"a symbol without arguments has none to judge, whatever its line shows",
       {"c = xs", "c(g) = xs"}, {}, std::nullopt},
      {"the first argument", {"f(g(xs)) = xs"}, {"wrong rule for f"}, 0},
      {"the second argument", {"f(xs,g) = xs"}, {"wrong rule for f"}, 0},
      {"both arguments: one line", {"f(g,h) = xs"}, {"wrong rule for f"}, 0},
      {"only the first faulty equation",
       {"f(xs) = xs", "g(:(x,ys)) = ys", "h(g(xs)) = xs"}, {"wrong rule for g"}, 1},
      {"the first user symbol as argument", {"c = 0", "f(c) = c"}, {"wrong rule for f"}, 1},
      {"a cons root", {":(x,:(0,ys)) = ys"}, {"wrong rule for :"}, 0},
      {"a long root name, whole", {long_name + "(g)=xs"}, {"wrong rule for " + long_name}, 0},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The check runs directly on the loaded specification, so rows may use symbols such as g
    // without an equation, which the definition check would otherwise report first.
    const Verdict verdict = CheckPatterns(LoadedOf(row.lines));
    EXPECT_EQ(verdict.lines, row.expected);
    EXPECT_EQ(verdict.failing_line, row.failing_line);
  }
}

}  // namespace
}  // namespace stream2trs
