#include "checks/loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/synterr.h"
#include "driver/lines.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {
namespace {

// Stores `lines` as the reader would (each with its appended blank), builds
// the symbol table and parses every left-hand side, as the loader does
// before it infers the data positions.
void LoadLeftSides(const std::vector<std::string>& lines) {
  Lineshib = static_cast<int64_t>(lines.size()) - 1;
  for (int64_t i = 0; i <= Lineshib; ++i) Lines[i] = Str255(lines[static_cast<std::size_t>(i)] + " ");
  Synterr = false;
  Fillar();
  Trshib = 0;
  for (int64_t i = 0; i <= Lineshib; ++i) {
    ++Trshib;
    L[Trshib] = Lees(Lines[i], 1);
  }
}

int64_t IndexOf(const std::string& name) {
  for (int64_t s = 1; s <= Naamhib; ++s) {
    if (Naam[s].View() == name) return s;
  }
  ADD_FAILURE() << "no symbol named " << name;
  return 1;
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
    EXPECT_EQ(Ard[IndexOf(row.symbol)], row.expected);
  }
}

TEST(InferArd, ClearsWhatAnEarlierRunLeftInTheUserSymbols) {
  // The symbol table's reset keeps the data positions, so the inference
  // must start every user symbol from 0 itself.
  LoadLeftSides({"f(xs) = g(xs)", "g(xs) = h"});
  ASSERT_FALSE(Synterr);
  for (int64_t s = kFirstUserSymbol; s <= Naamhib; ++s) Ard[s] = 2;
  InferArd();
  EXPECT_EQ(Ard[IndexOf("f")], 0);
  EXPECT_EQ(Ard[IndexOf("g")], 0);
  EXPECT_EQ(Ard[IndexOf("h")], 0);
  EXPECT_EQ(Ard[kCons], 1);
}

}  // namespace
}  // namespace stream2trs
