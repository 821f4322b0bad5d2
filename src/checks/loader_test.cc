#include "checks/loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/synterr.h"
#include "input/lines.h"
#include "terms/symbols.h"
#include "terms/term.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

// The index of a symbol the test relies on; 1 after a reported failure,
// so that a missing name fails the test instead of stopping the run.
int64_t Symbol(const std::string& name) {
  int64_t index = IndexOf(name);
  if (index == 0) ADD_FAILURE() << "no symbol named " << name;
  return index == 0 ? 1 : index;
}

struct ArdRow {
  const char* what;
  std::vector<std::string> lines;
  const char* symbol;
  int64_t expected;
};

TEST(InferArd, TakesTheDataPositionsOfEveryLeftHandSideInOrder) {
  const std::vector<ArdRow> rows = {
      {"data first argument then stream second: the later equation leaves 1",
       {"f(x,y) = xs", "f(x,ys) = xs"}, "f", 1},
      {"a later data second argument raises 1 to 2",
       {"f(x,ys) = xs", "f(x,y) = xs"}, "f", 2},
      {"a data second argument gives 2 whatever the first", {"f(xs,y) = xs"}, "f", 2},
      {"a data constant counts as data", {"f(xs,0) = xs"}, "f", 2},
      {"a later equation without data never lowers the value",
       {"f(x,y) = xs", "f(xs,ys) = xs"}, "f", 2},
      {"one data argument of a unary symbol", {"f(0) = xs"}, "f", 1},
      {"stream arguments only", {"f(xs,ys) = xs"}, "f", 0},
      {"a stream pattern has stream sort", {"f(:(x,xs)) = xs"}, "f", 0},
      {"a symbol without arguments", {"ones = :(1,ones)"}, "ones", 0},
      {"calls on right-hand sides are not looked at", {"h(xs) = g(x,y)"}, "g", 0},
      {"the second of two symbols", {"f(1,xs) = xs", "g(xs) = f(0,xs)"}, "g", 0},
      {"the first of two symbols", {"f(1,xs) = xs", "g(xs) = f(0,xs)"}, "f", 1},
      {"a cons root with a data tail makes ':' take data twice", {":(x,y) = x"}, ":", 2},
      {"a data tail counts even under a stream head", {":(xs,y) = y"}, ":", 2},
      {"a cons root with stream arguments leaves ':' at 1", {":(xs,ys) = xs"}, ":", 1},
      {"a cons root of the usual shape leaves ':' at 1", {":(x,xs) = xs"}, ":", 1},
  };
  for (const ArdRow& row : rows) {
    SCOPED_TRACE(row.what);
    LoadLeftSides(row.lines);
    ASSERT_FALSE(Synterr);
    InferArd();
    EXPECT_EQ(Ard[Symbol(row.symbol)], row.expected);
  }
}

TEST(InferArd, ClearsWhatAnEarlierRunLeftInTheUserSymbols) {
  // The symbol table's reset keeps the data positions, so the inference
  // must start every user symbol from 0 itself.
  LoadLeftSides({"f(xs) = g(xs)", "g(xs) = h"});
  ASSERT_FALSE(Synterr);
  for (int64_t s = kFirstUserSymbol; s <= Naamhib; ++s) Ard[s] = 2;
  InferArd();
  EXPECT_EQ(Ard[Symbol("f")], 0);
  EXPECT_EQ(Ard[Symbol("g")], 0);
  EXPECT_EQ(Ard[Symbol("h")], 0);
  EXPECT_EQ(Ard[kCons], 1);
}

TEST(Init, PassesOverEntriesThatAreEmptyOrStartWithAStar) {
  // The reader never stores such an entry before the terminator; a caller
  // that fills the table itself may, and neither the scan nor the line pass
  // counts it.
  Lines[0] = Stored("*g = h");
  Lines[1] = Str255();
  Lines[2] = Stored("f = :(0,f)");
  Lineshib = 2;
  Init();
  EXPECT_FALSE(Synterr);
  EXPECT_EQ(Naamhib, kFirstUserSymbol);
  ASSERT_EQ(Trshib, 1);
  EXPECT_EQ(L[1][1].Sym, Symbol("f"));
  EXPECT_EQ(R[1][1].Sym, kCons);
}

}  // namespace
}  // namespace stream2trs
