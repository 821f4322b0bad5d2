/*
 * Loads small specifications from text, runs the inference on them and reads back the value of one
 * symbol at a time. The table of rows covers the order of equations, which arguments count as
 * data, and equations rooted at ":"; the last test starts from values that are already set.
 * Loading has to come first, because it registers the names, arities and sorts that the inference
 * reads.
 */
#include "checks/data_positions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "checks/loader.h"
#include "stored_lines.h"
#include "terms/specification.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

// The specification the loader makes of `texts`, before any inference.
Specification Loaded(const std::vector<std::string>& texts) {
  // The check records a failure and goes on, since gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  CheckedSpecification loaded = LoadSpecification(LinesOf(texts));
  EXPECT_TRUE(loaded.verdict.Passed()) << "the lines must load without a syntax fault";
  return loaded.specification;
}

// One case: the input lines, the symbol to look up, and the value it must have after the
// inference.
struct Row {
  const char* what;
  std::vector<std::string> lines;
  const char* symbol;
  int64_t expected;
};

TEST(InferDataPositions, TakesTheDataPositionsOfEveryLeftHandSideInOrder) {
  const std::vector<Row> rows = {
      {"data first argument then stream second: the later equation leaves 1",
       {"f(x,y) = xs", "f(x,ys) = xs"}, "f", 1},
      {"a later data second argument raises 1 to 2", {"f(x,ys) = xs", "f(x,y) = xs"}, "f", 2},
      {"a data second argument gives 2 whatever the first", {"f(xs,y) = xs"}, "f", 2},
      {"a data constant counts as data", {"f(xs,0) = xs"}, "f", 2},
      {"the constant 1 counts as data", {"f(1,xs) = xs"}, "f", 1},
      {"a later equation without data never lowers the value",
       {"f(x,y) = xs", "f(xs,ys) = xs"}, "f", 2},
      {"one data argument of a unary symbol", {"f(0) = xs"}, "f", 1},
      {"stream arguments only", {"f(xs,ys) = xs"}, "f", 0},
      {"a stream pattern has stream sort", {"f(:(x,xs)) = xs"}, "f", 0},
      {"a user symbol as argument has stream sort", {"f(g) = xs"}, "f", 0},
      {"a symbol without arguments", {"ones = :(1,ones)"}, "ones", 0},
      {"calls on right-hand sides are not looked at", {"h(xs) = g(x,y)"}, "g", 0},
      {"the second of two symbols", {"f(1,xs) = xs", "g(xs) = f(0,xs)"}, "g", 0},
      {"the first of two symbols", {"f(1,xs) = xs", "g(xs) = f(0,xs)"}, "f", 1},
      {"a cons root with a data tail makes ':' take data twice", {":(x,y) = x"}, ":", 2},
      {"a data tail counts even under a stream head", {":(xs,y) = y"}, ":", 2},
      {"a cons root with stream arguments leaves ':' at 1", {":(xs,ys) = xs"}, ":", 1},
      {"a cons root of the usual shape leaves ':' at 1", {":(x,xs) = xs"}, ":", 1},
      {"':' takes a data head and a stream tail without any equation of its own",
       {"f(xs) = xs"}, ":", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row loads its own specification, because the inference writes into the symbol table and
    // does not reset ":". A 2 left there by ":(x,y) = x" would otherwise spoil the rows that
    // expect 1.
    Specification specification = Loaded(row.lines);
    InferDataPositions(specification);
    const SymbolTable& symbols = specification.symbols;
    EXPECT_EQ(symbols.DataPositions(SymbolNamed(symbols, row.symbol)), row.expected);
  }
}

TEST(InferDataPositions, StartsEveryUserSymbolFromNone) {
  // Whatever the table held before, a user symbol ends with the value its
  // own left-hand sides give, and ':' is left as it was.
  Specification specification = Loaded({"f(xs) = g(xs)", "g(xs) = h"});
  SymbolTable& symbols = specification.symbols;
  // The equations for f and g have stream arguments and h has no equation, so nothing but the
  // clearing at the start of the inference can bring these back from 2 to 0.
  for (int64_t s = kFirstUserSymbol; s <= symbols.Count(); ++s) symbols.SetDataPositions(s, 2);
  InferDataPositions(specification);
  EXPECT_EQ(symbols.DataPositions(SymbolNamed(symbols, "f")), 0);
  EXPECT_EQ(symbols.DataPositions(SymbolNamed(symbols, "g")), 0);
  EXPECT_EQ(symbols.DataPositions(SymbolNamed(symbols, "h")), 0);
  EXPECT_EQ(symbols.DataPositions(kCons), 1);
}

}  // namespace
}  // namespace stream2trs
