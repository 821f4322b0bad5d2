/*
 * Tests the sort check on single terms and on whole specifications. Most terms come from LoadedOf,
 * because the sort a position takes depends on the equations loaded with it; one test builds its
 * term by hand to reach a table entry that is not in use. The IsWellSorted tests look at a chosen
 * node, while the CheckSorts test looks at the verdict's message and at which equation it blames.
 */
#include "checks/sorts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stored_lines.h"
#include "terms/specification.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {
namespace {

struct SortRow {
  const char* what;
  std::vector<std::string> lines;  // the right-hand side of the last one is judged
  bool well_sorted;
};

TEST(IsWellSorted, WantsEveryArgumentOfTheSortItsPositionTakes) {
  // The data positions of a symbol are a count from the left. In f(xs,y) the data variable at
  // position 2 gives f a count of 2, so position 1 takes data as well and xs does not fit there.
  const std::vector<SortRow> rows = {
      {"a data head and a stream tail of ':'", {"f(xs) = :(0,f(xs))"}, true},
      {"a stream head of ':'", {"f(xs) = :(xs,f(xs))"}, false},
      {"a data tail of ':'", {"f(xs) = :(0,1)"}, false},
      {"a fault inside the second argument", {"f(xs) = :(0,:(xs,f(xs)))"}, false},
      {"a fault inside the first argument", {"f(xs) = f(f(0))"}, false},
      {"well sorted at every level", {"f(xs) = :(0,f(:(1,xs)))"}, true},
      {"a data first argument where the first position takes data",
       {"f(x,xs) = :(x,f(0,xs))"}, true},
      {"a stream first argument where the first position takes data",
       {"f(x,xs) = :(x,f(xs,xs))"}, false},
      {"a data argument to a symbol whose positions take streams",
       {"g(xs) = xs", "f(xs) = g(x)"}, false},
      {"both positions take data", {"f(x,y) = :(x,f(0,1))"}, true},
      {"a stream second argument where both positions take data", {"f(x,y) = :(x,f(0,ys))"},
       false},
      {"a data second argument of a symbol without data positions", {"f(xs,ys) = f(xs,0)"},
       false},
      {"a data second argument alone gives both positions data", {"f(xs,y) = :(y,f(xs,y))"},
       false},
      {"a user symbol has stream sort", {"c = xs", "f(xs) = :(c,xs)"}, false},
      {"a constant user symbol where a stream is taken", {"c = xs", "f(xs) = f(c)"}, true},
      {"the root is compared with nothing: a data variable", {"f(x,xs) = x"}, true},
      {"the root is compared with nothing: a data constant", {"f(xs) = 0"}, true},
      {"an equation for ':' with a data tail makes ':' take data twice",
       {":(x,y) = x", "f(xs) = :(0,f(xs))"}, false},
  };
  for (const SortRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows rely on data positions that are already inferred. In the last one, :(x,y) = x
    // raises the count of ':' from 1 to 2, so its tail takes data and the stream f(xs) no longer
    // fits.
    const Specification specification = LoadedOf(row.lines);
    ASSERT_FALSE(specification.equations.empty());
    EXPECT_EQ(IsWellSorted(specification.equations.back().rhs, 1, specification.symbols),
              row.well_sorted);
  }
}

TEST(IsWellSorted, JudgesTheSubtermAtTheNodeGiven) {
  // :(xs,f(xs)) in preorder: 1 ":", 2 "xs", 3 "f", 4 "xs". Only the head
  // of the whole term is ill-sorted; a subterm's root, xs included, is
  // compared with nothing.
  const Specification specification = LoadedOf({"f(xs) = :(xs,f(xs))"});
  const Term& rhs = specification.equations[0].rhs;
  // Node 1 fails because ':' takes data first and xs is a stream. Node 2 has no arguments to
  // compare, and at node 3 f takes the stream it is given.
  EXPECT_FALSE(IsWellSorted(rhs, 1, specification.symbols));
  EXPECT_TRUE(IsWellSorted(rhs, 2, specification.symbols));
  EXPECT_TRUE(IsWellSorted(rhs, 3, specification.symbols));
}

TEST(IsWellSorted, CountsASortOtherThanDataOrStreamAgainstNoPosition) {
  // An entry of the table not in use has neither sort; as an argument it
  // fits a data position and a stream position alike.
  const Specification specification = LoadedOf({"f(x) = xs", "g(xs) = xs"});
  const SymbolTable& symbols = specification.symbols;
  // Entries are numbered from 1, so the count is also the number of the last entry in use. With
  // the 9 built-in symbols, f and g it is 11, and entry 12 is the first free one.
  const int64_t unused = symbols.Count() + 1;
  ASSERT_EQ(symbols.Sort(unused), kUnusedSort);
  // f has one data position and g has none, so the two calls go through both branches of Fits.
  for (const char* name : {"f", "g"}) {
    SCOPED_TRACE(name);
    Term call;
    call[1].symbol = static_cast<uint8_t>(SymbolNamed(symbols, name));
    call[1].first = 2;
    call[2].symbol = static_cast<uint8_t>(unused);
    EXPECT_TRUE(IsWellSorted(call, 1, symbols));
  }
}

struct CheckRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  std::optional<int64_t> failing_line;
};

TEST(CheckSorts, SaysTypeErrorOnceWithTheFirstIllSortedEquation) {
  const std::vector<CheckRow> rows = {
      {"no equations", {}, {}, std::nullopt},
      {"every right-hand side well sorted",
       {"f(xs) = :(0,f(xs))", "g(x,xs) = :(x,g(1,f(xs)))"}, {}, std::nullopt},
      {"one ill-sorted right-hand side", {"f(xs) = :(xs,f(xs))"}, {"type error"}, 0},
      {"several ill-sorted right-hand sides: the first of them",
       {"f(xs) = :(0,f(xs))", "g(xs) = :(xs,g(xs))", "h(xs) = :(0,1)"}, {"type error"}, 1},
      {"the last equation only", {"f(xs) = :(0,f(xs))", "g(xs) = g(1)"}, {"type error"}, 1},
      {"a later equation for ':' makes an earlier right-hand side ill-sorted",
       {"f(xs) = :(0,f(xs))", ":(x,y) = x"}, {"type error"}, 0},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE(row.what);
    const Verdict verdict = CheckSorts(LoadedOf(row.lines));
    EXPECT_EQ(verdict.lines, row.expected);
    EXPECT_EQ(verdict.failing_line, row.failing_line);
  }
}

}  // namespace
}  // namespace stream2trs
