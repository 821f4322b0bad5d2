#include "checks/variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stored_lines.h"
#include "terms/specification.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

struct CollectRow {
  const char* what;
  std::string lhs;
  int64_t node;                 // the root of the subterm walked
  std::vector<int64_t> before;  // the variables marked before the walk
  std::vector<int64_t> after;   // the variables marked after it
  bool repeated;
};

TEST(CollectVariables, MarksEveryVariableOfTheSubtermAndSaysWhetherOneCameTwice) {
  const std::vector<CollectRow> rows = {
      {"a stream variable", "f(xs)", 1, {}, {kXs}, false},
      {"a variable twice", "f(x,x)", 1, {}, {kX}, true},
      {"both variables of a pattern", "f(:(x,xs))", 1, {}, {kX, kXs}, false},
      {"two patterns", "f(:(x,xs),:(y,ys))", 1, {}, {kX, kXs, kY, kYs}, false},
      {"the head of a pattern and a plain argument", "f(:(z,zs),z)", 1, {}, {kZ, kZs}, true},
      {"the tail of a pattern and a plain argument", "f(:(y,ys),ys)", 1, {}, {kY, kYs}, true},
      {"data constants are no variables", "f(0,1)", 1, {}, {}, false},
      {"a symbol without arguments", "ones", 1, {}, {}, false},
      {"the arguments of a cons root", ":(x,xs)", 1, {}, {kX, kXs}, false},
      {"into the call of a user symbol", "f(g(x),x)", 1, {}, {kX}, true},
      {"the subterm at a node other than the root", "f(x,:(y,ys))", 3, {}, {kY, kYs}, false},
      {"a variable marked before the walk counts as met", "f(xs)", 1, {kXs}, {kXs}, true},
      {"nothing marked before is cleared", "f(x)", 1, {kY}, {kX, kY}, false},
  };
  for (const CollectRow& row : rows) {
    SCOPED_TRACE(row.what);
    const Specification specification = LeftSidesOf({row.lhs});
    ASSERT_EQ(specification.equations.size(), 1u);
    VariableSet seen;
    for (int64_t v : row.before) seen[v] = true;
    EXPECT_EQ(CollectVariables(specification.equations[0].lhs, row.node, specification.symbols,
                               seen),
              row.repeated);
    for (int64_t v = 1; v <= kLastVariable; ++v) {
      SCOPED_TRACE(PredefinedName(v));
      const bool expected = std::find(row.after.begin(), row.after.end(), v) != row.after.end();
      EXPECT_EQ(seen[v], expected);
    }
  }
}

constexpr const char* kMissing = "variable in rhs not occurring in lhs";
constexpr const char* kRepeated = "variable occurring more than once in lhs";

struct CheckRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  std::optional<int64_t> failing_line;
};

TEST(CheckVariables, GivesEachMessageOnceWithTheFirstEquationAtFault) {
  const std::vector<CheckRow> rows = {
      {"no equations", {}, {}, std::nullopt},
      {"a variable twice on the left", {"f(x,x) = x"}, {kRepeated}, 0},
      {"a variable on the right only", {"f(x) = y"}, {kMissing}, 0},
      {"both faults in one equation: the right-hand side's first", {"f(x,x) = y"},
       {kMissing, kRepeated}, 0},
      {"the same fault in two equations: once", {"f(x) = y", "g(x) = z"}, {kMissing}, 0},
      {"a later equation at fault", {"f(x) = x", "g(x) = y"}, {kMissing}, 1},
      {"each fault in its own equation: the first of them",
       {"f(x,y) = x", "g(y,y) = y", "h(x) = z"}, {kMissing, kRepeated}, 1},
      {"the right-hand side's message first whatever the order of the equations",
       {"g(y,y) = y", "h(x) = z"}, {kMissing, kRepeated}, 0},
      {"the same variable in two equations is no repetition", {"f(x) = x", "g(x) = x"}, {},
       std::nullopt},
      {"the variables of a pattern occur on the left", {"f(:(x,xs)) = :(x,xs)"}, {},
       std::nullopt},
      {"a pattern of xs does not give ys", {"g(:(x,xs)) = ys"}, {kMissing}, 0},
      {"xs on the right only", {"f(ys) = f(xs)"}, {kMissing}, 0},
      {"a right-hand side without variables", {"f(xs) = :(0,g(1,:(1,h)))"}, {}, std::nullopt},
      {"a variable of the left used many times on the right", {"f(x,xs) = :(x,:(x,f(x,xs)))"},
       {}, std::nullopt},
      {"a missing variable deep in the right-hand side", {"f(xs) = f(:(x,xs))"}, {kMissing}, 0},
      {"a missing variable at the last node of the right-hand side",
       {"f(xs,ys) = g(g(xs,ys),zs)"}, {kMissing}, 0},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE(row.what);
    const Verdict verdict = CheckVariables(LoadedOf(row.lines));
    EXPECT_EQ(verdict.lines, row.expected);
    EXPECT_EQ(verdict.failing_line, row.failing_line);
  }
}

}  // namespace
}  // namespace stream2trs
