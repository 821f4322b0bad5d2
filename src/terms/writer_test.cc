#include "terms/writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/synterr.h"
#include "input/lines.h"
#include "terms/symbols.h"
#include "terms/term.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

// Builds the symbol table from `texts` as specification lines and clears
// the flag, as the loader does before it parses.
void Declare(const std::vector<std::string>& texts) {
  ScanLines(texts);
  Synterr = false;
}

// Parses `text` as a whole line, which must parse without error.
Term Parsed(const std::string& text) {
  const Term t = Lees(Stored(text), 1);
  EXPECT_FALSE(Synterr) << text;
  return t;
}

// Gives the symbol at `index` another name for the lifetime of the object,
// as the output does while it prints the rules of one equation.
class Renamed {
 public:
  Renamed(int64_t index, std::string_view name) : index_(index), saved_(Naam[index]) {
    Naam[index_] = Str255(name);
  }
  ~Renamed() { Naam[index_] = saved_; }

 private:
  int64_t index_;
  Str255 saved_;
};

struct RoundTrip {
  const char* what;
  std::vector<std::string> declarations;
  std::string text;
  int64_t size;
};

TEST(TermWriter, WritesBackTheTextThatWasParsed) {
  std::string deep;
  for (int i = 0; i < 50; ++i) deep += ":(x,";
  deep += "xs" + std::string(50, ')');

  const std::vector<RoundTrip> rows = {
      {"a variable", {}, "xs", 1},
      {"a constant", {}, "0", 1},
      {"nested constructor", {}, ":(x,:(y,ys))", 5},
      {"binary over unary", {"f(g(x),y)"}, "f(g(x),y)", 4},
      {"user symbols of each arity", {"f(x)", "g(x,y)", "c"}, "g(f(c),:(1,g(c,zs)))", 8},
      {"the empty name as an argument", {"f(x)"}, "f()", 2},
      {"the empty name in both places", {"g(x,y)"}, "g(,)", 3},
      {"the empty name applied to an argument", {"f((x))"}, "f((x))", 3},
      {"names with a tab, a colon and bytes above 127", {"a\tb(x,y)"},
       "a\tb(x:xs,\x80\xff)", 3},
      {"a name holding NUL and carriage return", {std::string("k\0\r(x)", 6)},
       std::string("k\0\r(y)", 6), 2},
      {"a deep term of 252 characters", {}, deep, 101},
  };
  for (const RoundTrip& row : rows) {
    SCOPED_TRACE(row.what);
    Declare(row.declarations);
    const Term t = Parsed(row.text);
    EXPECT_EQ(Schrijf(t, 1), row.text);
    EXPECT_EQ(Size(t, 1), row.size);
  }
}

TEST(TermWriter, WritesTheSubtermOfAnInnerNode) {
  Declare({"f(g(x),y)"});
  struct Inner {
    std::string text;
    int64_t node;
    std::string written;
    int64_t size;
  };
  const std::vector<Inner> rows = {
      {":(x,:(y,ys))", 3, ":(y,ys)", 3},
      {":(x,:(y,ys))", 2, "x", 1},
      {":(x,:(y,ys))", 5, "ys", 1},
      {"f(g(x),y)", 2, "g(x)", 2},
      {"f(g(x),y)", 4, "y", 1},
      {"f(:(x,f(g(y),zs)),xs)", 2, ":(x,f(g(y),zs))", 6},
      {"f(:(x,f(g(y),zs)),xs)", 4, "f(g(y),zs)", 4},
      {"f(:(x,f(g(y),zs)),xs)", 8, "xs", 1},
  };
  for (const Inner& row : rows) {
    SCOPED_TRACE(row.text + " from node " + std::to_string(row.node));
    const Term t = Parsed(row.text);
    EXPECT_EQ(Schrijf(t, row.node), row.written);
    EXPECT_EQ(Size(t, row.node), row.size);
  }
}

TEST(TermWriter, WritesAndCountsALeafAsItsNameAlone) {
  // Arity 0 written with arguments in the input: the arguments were never
  // read, and only the name comes back.
  Declare({"c = c(x)"});
  Term t = Parsed("c(x)");
  EXPECT_EQ(Schrijf(t, 1), "c");
  EXPECT_EQ(Size(t, 1), 1);

  // A symbol of three arguments is stored as a leaf.
  Declare({"h(x,y,z)", "f(x)"});
  const int64_t h = kFirstUserSymbol;
  const int64_t f = kFirstUserSymbol + 1;
  ASSERT_EQ(Ar[h], 3);
  Term leaf;
  leaf[1].Sym = static_cast<uint8_t>(h);
  EXPECT_EQ(Schrijf(leaf, 1), "h");
  EXPECT_EQ(Size(leaf, 1), 1);
  Term under;
  under[1].Sym = static_cast<uint8_t>(f);
  under[1].Left = 2;
  under[2].Sym = static_cast<uint8_t>(h);
  EXPECT_EQ(Schrijf(under, 1), "f(h)");
  EXPECT_EQ(Size(under, 1), 2);
}

TEST(TermWriter, UsesTheNamesAsTheyStandAtTheTimeOfTheCall) {
  Declare({"f(x)"});
  const Term t = Parsed(":(x,f(:(y,xs)))");
  {
    Renamed head(kX, "hd(xs)");
    Renamed tail(kXs, "tl(xs)");
    EXPECT_EQ(Schrijf(t, 1), ":(hd(xs),f(:(y,tl(xs))))");
    EXPECT_EQ(Schrijf(t, 4), ":(y,tl(xs))");
  }
  {
    Renamed gone(kY, "");
    EXPECT_EQ(Schrijf(t, 1), ":(x,f(:(,xs)))");
  }
  EXPECT_EQ(Schrijf(t, 1), ":(x,f(:(y,xs)))");
}

TEST(TermWriter, WritesATextLongerThan255CharactersWhole) {
  Declare({"f(x,y)"});
  const Term t = Parsed("f(:(x,xs),f(x,xs))");
  const std::string head(200, 'h');
  const std::string tail = "tl(" + std::string(150, 't') + ")";
  Renamed x(kX, head);
  Renamed xs(kXs, tail);
  const std::string want = "f(:(" + head + "," + tail + "),f(" + head + "," + tail + "))";
  ASSERT_GT(want.size(), 255u);
  EXPECT_EQ(Schrijf(t, 1), want);
  EXPECT_EQ(Schrijf(t, 2), ":(" + head + "," + tail + ")");
}

}  // namespace
}  // namespace stream2trs
