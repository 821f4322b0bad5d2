/*
 * Runs the variable walk over left sides given as text and compares both of its results, the flags
 * and the returned bool, with a table of rows. Each row parses its own left side, marks the
 * variables of `before` in a new set and starts the walk at `node`.
 */
#include "terms/term_variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
  // Nodes are numbered from the root, an argument's whole subterm before the next argument: in
  // f(x,:(y,ys)) f is 1, x is 2 and the cons is 3, so a walk from 3 leaves x unmarked.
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
    // Leaves the test before equations[0] is read from an empty list.
    ASSERT_EQ(specification.equations.size(), 1u);
    VariableSet seen;
    for (int64_t v : row.before) seen[v] = true;
    EXPECT_EQ(CollectVariables(specification.equations[0].lhs, row.node, specification.symbols,
                               seen),
              row.repeated);
    // Looks at every flag, so a variable marked by mistake fails the row as well as one left out.
    for (int64_t v = 1; v <= kLastVariable; ++v) {
      SCOPED_TRACE(PredefinedName(v));
      const bool expected = std::find(row.after.begin(), row.after.end(), v) != row.after.end();
      EXPECT_EQ(seen[v], expected);
    }
  }
}

}  // namespace
}  // namespace stream2trs
