/*
 * Runs the definition check on small specifications and compares its message lines, its pass or
 * fail result and its failing line, which counts input lines from 0. The table goes from symbols
 * without an equation up to four equations for one symbol, and then mixes several symbols and
 * roots that are ":". The last test builds its specifications without the loader and so runs the
 * inference itself before each check.
 */
#include "checks/definitions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checks/data_positions.h"
#include "stored_lines.h"
#include "terms/specification.h"

namespace stream2trs {
namespace {

// One case. An empty `expected` means that the check passes; `failing_line` is unset then, and
// also for a symbol without equations, where there is no line to point at.
struct Row {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  std::optional<int64_t> failing_line;
};

TEST(CheckDefinitions, GivesTheLinesOfTheFirstFaultySymbolOnly) {
  const std::vector<Row> rows = {
      {"no equations at all", {}, {}, std::nullopt},
      {"a symbol met only on a right-hand side", {"f(xs) = g(xs)"},
       {"no equation for symbol g"}, std::nullopt},
      {"a constant defined by a constant's call", {"h = g"}, {"no equation for symbol g"},
       std::nullopt},
      {"one equation without arguments", {"ones = :(1,ones)"}, {}, std::nullopt},
      {"one equation on the constant 0", {"f(0,xs) = xs"},
       {"equations for symbol f not exhaustive"}, 0},
      {"one unary equation on the constant 1", {"f(1) = xs"},
       {"equations for symbol f not exhaustive"}, 0},
      {"one equation on 1 after an equation of another symbol", {"g(xs) = xs", "f(1,xs) = xs"},
       {"equations for symbol f not exhaustive"}, 1},
      {"one equation on a data variable", {"f(x,xs) = xs"}, {}, std::nullopt},
      {"one equation on a stream pattern", {"f(:(x,xs)) = xs"}, {}, std::nullopt},
      {"one equation whose second argument only is a constant", {"f(xs,0) = xs"}, {},
       std::nullopt},
      {"two equations on 1 and 0", {"f(1,xs) = xs", "f(0,xs) = xs"}, {}, std::nullopt},
      {"two equations on 0 and 1", {"f(0,xs) = xs", "f(1,xs) = xs"}, {}, std::nullopt},
      {"two equations on 0 and 1 with a data second argument", {"f(0,y) = xs", "f(1,y) = xs"},
       {}, std::nullopt},
      {"two equations on the same constant", {"f(0,xs) = xs", "f(0,ys) = ys"},
       {"wrong equations for symbol f"}, 1},
      {"two equations on a variable and a constant", {"f(x,xs) = xs", "f(1,xs) = xs"},
       {"wrong equations for symbol f"}, 1},
      {"two equations that split on the second argument", {"f(xs,0) = xs", "f(xs,1) = xs"},
       {"wrong equations for symbol f"}, 1},
      {"two equations on the same constant among those of other symbols",
       {"g(xs) = xs", "f(0,xs) = xs", "h = xs", "f(0,ys) = xs"},
       {"wrong equations for symbol f"}, 3},
      {"two equations without data", {"f(xs) = xs", "f(xs) = xs"},
       {"too many equations for symbol f"}, 1},
      {"two equations of a constant", {"c = xs", "c = ys"}, {"too many equations for symbol c"},
       1},
      {"three equations without data", {"f(xs) = xs", "f(xs) = xs", "f(xs) = xs"},
       {"too many equations for symbol f", "too many equations for symbol f"}, 1},
      {"four equations without data", {"f(xs) = xs", "f(xs) = xs", "f(xs) = xs", "f(xs) = xs"},
       {"too many equations for symbol f", "too many equations for symbol f"}, 1},
      {"three equations whose first two split on 0 and 1",
       {"f(0,xs) = xs", "f(1,xs) = xs", "f(x,xs) = xs"}, {"too many equations for symbol f"}, 2},
      {"a third equation repeating a constant of the first two",
       {"f(0,xs) = xs", "f(1,xs) = xs", "f(0,xs) = xs"}, {"too many equations for symbol f"}, 2},
      {"three equations whose first two do not split",
       {"f(0,xs) = xs", "f(0,xs) = xs", "f(1,xs) = xs"},
       {"too many equations for symbol f", "wrong equations for symbol f"}, 1},
      {"of two symbols without equations the first registered", {"f(xs) = g(h(xs))"},
       {"no equation for symbol g"}, std::nullopt},
      {"a later faulty symbol is not examined", {"f(0,xs) = g(xs)"},
       {"equations for symbol f not exhaustive"}, 0},
      {"symbols go by first occurrence, not by equation",
       {"f(xs) = g(xs)", "g(0) = xs", "f(ys) = xs"}, {"too many equations for symbol f"}, 2},
      {"a good symbol before a faulty one", {"g(xs) = xs", "f(xs) = g(xs)", "f(ys) = g(ys)"},
       {"too many equations for symbol f"}, 2},
      {"a cons root defines no symbol", {":(x,xs) = xs"}, {}, std::nullopt},
      {"a cons root is no second equation of a symbol", {"f(0,xs) = xs", ":(1,xs) = xs"},
       {"equations for symbol f not exhaustive"}, 0},
      {"a cons root does not define the symbol of its right-hand side", {":(x,xs) = f(xs)"},
       {"no equation for symbol f"}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Verdict verdict = CheckDefinitions(LoadedOf(row.lines));
    // The lines are compared as a whole, so an extra message for the same symbol, or one from a
    // later symbol, fails the row.
    EXPECT_EQ(verdict.lines, row.expected);
    EXPECT_EQ(verdict.Passed(), row.expected.empty());
    EXPECT_EQ(verdict.failing_line, row.failing_line);
  }
}

TEST(CheckDefinitions, GivesALongNameWhole) {
  // A name that fills a whole line, so the stored line has no blank after
  // it: first with no equation for it, then with two.
  const std::string name(255, 'n');
  // Built by hand, because the loader demands an "=" and a line filled by the name has no room for
  // one.
  Specification without_equations;
  without_equations.symbols = SymbolsOf({name});
  // With no equations to go through, this just sets the symbol's data positions to 0.
  InferDataPositions(without_equations);
  const Verdict none = CheckDefinitions(without_equations);
  ASSERT_EQ(none.lines.size(), 1u);
  EXPECT_EQ(none.lines[0], "no equation for symbol " + name);
  // The message takes 23 bytes before the name, and 23 + 255 = 278, so nothing was cut at 255.
  EXPECT_EQ(none.lines[0].size(), 278u);
  EXPECT_EQ(none.failing_line, std::nullopt);

  Specification twice = LeftSidesOf({name, name});
  ASSERT_EQ(twice.equations.size(), 2u);
  InferDataPositions(twice);
  const Verdict too_many = CheckDefinitions(twice);
  EXPECT_EQ(too_many.lines, std::vector<std::string>{"too many equations for symbol " + name});
  EXPECT_EQ(too_many.failing_line, 1);
}

}  // namespace
}  // namespace stream2trs
