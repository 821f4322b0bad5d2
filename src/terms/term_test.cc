#include "terms/term.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/synterr.h"
#include "input/lines.h"
#include "terms/symbols.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

// Builds the symbol table from `texts` as specification lines and clears
// the flag, as the loader does before it parses.
void Declare(const std::vector<std::string>& texts) {
  ScanLines(texts);
  Synterr = false;
}

// One node of the tree the parser must have written. A link of 0 means the
// node has no such argument: a leaf, a node read while the flag was set, or
// a node whose argument would have started past the end of its line.
struct Want {
  std::string name;
  int64_t left = 0;
  int64_t right = 0;
};

// The nodes 1.. of `t` must be exactly `want`, every link compared, and no
// node may follow the last one: the rest of the term stays unwritten.
void ExpectNodes(const Term& t, const std::vector<Want>& want) {
  const auto count = static_cast<int64_t>(want.size());
  for (int64_t k = 1; k <= count; ++k) {
    SCOPED_TRACE("node " + std::to_string(k));
    const Want& node = want[static_cast<std::size_t>(k - 1)];
    const int64_t sym = t[k].Sym;
    if (sym < 1 || sym > Naamhib) {
      ADD_FAILURE() << "symbol index " << sym << " is not in use";
    } else {
      EXPECT_EQ(Naam[sym].View(), node.name);
    }
    EXPECT_EQ(t[k].Left, node.left);
    EXPECT_EQ(t[k].Right, node.right);
  }
  for (int64_t k = count + 1; k <= kMaxNodes; ++k) {
    if (t[k].Sym != 0 || t[k].Left != 0 || t[k].Right != 0) {
      ADD_FAILURE() << "node " << k << " follows the last expected node " << count;
      return;
    }
  }
}

struct ParseRow {
  const char* what;
  std::vector<std::string> declarations;  // lines the symbol table is built from
  std::string text;                       // the line parsed, stored with its blank
  int64_t start;
  std::vector<Want> nodes;
  int64_t new_names;  // names the parse itself registers
};

void RunRows(const std::vector<ParseRow>& rows, bool expect_synterr) {
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(row.what);
    Declare(row.declarations);
    const int64_t known = Naamhib;
    const Term t = Lees(Stored(row.text), row.start);
    EXPECT_EQ(Synterr, expect_synterr);
    ExpectNodes(t, row.nodes);
    EXPECT_EQ(Naamhib - known, row.new_names);
  }
}

TEST(TermParser, NumbersTheNodesInPreorder) {
  const std::vector<ParseRow> rows = {
      {"a variable is one node", {}, "xs", 1, {{"xs"}}, 0},
      {"nested constructor", {}, ":(x,:(y,ys))", 1,
       {{":", 2, 3}, {"x"}, {":", 4, 5}, {"y"}, {"ys"}}, 0},
      {"binary over unary", {"f(g(x),y)"}, "f(g(x),y)", 1, {{"f", 2, 4}, {"g", 3}, {"x"}, {"y"}}, 0},
      {"the second argument starts after the whole first one", {"f(x,y)", "g(x)"},
       "f(f(x,g(y)),:(z,zs))", 1,
       {{"f", 2, 6}, {"f", 3, 4}, {"x"}, {"g", 5}, {"y"}, {":", 7, 8}, {"z"}, {"zs"}}, 0},
      {"left-deep binary", {"h(x,y)"}, "h(h(h(x,y),y),h(z,zs))", 1,
       {{"h", 2, 7}, {"h", 3, 6}, {"h", 4, 5}, {"x"}, {"y"}, {"y"}, {"h", 8, 9}, {"z"}, {"zs"}}, 0},
      {"a right-hand side read from its own start", {"f(x)"}, "f(x) = :(x,xs)", 8,
       {{":", 2, 3}, {"x"}, {"xs"}}, 0},
      {"text after the term is not examined", {}, "xs = w(", 1, {{"xs"}}, 0},
      {"an empty argument list holds the empty name", {"f(x)"}, "f()", 1, {{"f", 2}, {""}}, 1},
      {"both arguments empty", {"g(x,y)"}, "g(,)", 1, {{"g", 2, 3}, {""}, {""}}, 1},
      {"a blank is the empty name", {}, " ", 1, {{""}}, 1},
      {"a symbol of arity 0 written with arguments is a leaf", {"c = c(x)"}, "c(w)", 1, {{"c"}}, 0},
  };
  RunRows(rows, false);
}

TEST(TermParser, EmptyNameFirstSeenBeforeAListTakesItsArity) {
  Declare({"f((x))"});
  ASSERT_EQ(Naamhib, 10);  // the scan registers f only
  ASSERT_EQ(Ar[10], 1);
  const Term t = Lees(Lines[0], 1);
  EXPECT_FALSE(Synterr);
  ExpectNodes(t, {{"f", 2}, {"", 3}, {"x"}});
  ASSERT_EQ(Naamhib, 11);
  EXPECT_EQ(Naam[11].View(), "");
  EXPECT_EQ(Ar[11], 1);
}

TEST(TermParser, MismatchSetsSynterrAndParsingGoesOn) {
  const std::vector<ParseRow> rows = {
      {"a , where ) is expected ends the term", {"f(x)"}, "f(x,w)", 1, {{"f", 2}, {"x"}}, 0},
      {"a blank where ( is expected; the argument is still read", {"f(x)"}, "f x", 1,
       {{"f", 2}, {"x"}}, 0},
      {"a blank where a name is expected is the empty name", {"f(x)"}, "f( x)", 1,
       {{"f", 2}, {""}}, 1},
      {"one missing ) is met at the appended blank", {"f(x)"}, "f(x", 1, {{"f", 2}, {"x"}}, 0},
      {"a missing second argument is read as the empty name", {"g(x,y)"}, "g(x)", 1,
       {{"g", 2, 3}, {"x"}, {""}}, 1},
      {"after a mismatch an argument gets only its symbol", {"g(x,y)", "f(x)"}, "g(x)f(w))", 1,
       {{"g", 2, 3}, {"x"}, {"f"}}, 0},
      {"a symbol of arity 3 is a leaf", {"h(x,y,z)"}, "h(x,y,w)", 1, {{"h"}}, 0},
      {"a symbol of arity 3 as an argument", {"h(x,y,z)", "f(x)"}, "f(h(x,y,w))", 1,
       {{"f", 2}, {"h"}}, 0},
      {"a new name whose list the line ends inside", {"f(x)"}, "f(w(x", 1, {{"f", 2}, {"w"}}, 1},
  };
  RunRows(rows, true);
}

TEST(TermParser, TermCutShortByTheEndOfItsLineEndsThere) {
  const std::vector<ParseRow> rows = {
      {"two ) missing", {"f(x)"}, "f(f(x", 1, {{"f", 2}, {"f", 3}, {"x"}}, 0},
      {"the second argument would start past the end: no empty name is read", {"g(x,y)"},
       "g(x", 1, {{"g", 2}, {"x"}}, 0},
      {"a full line has no blank to stand in for the )", {"f(x)"}, "f(" + std::string(253, 'n'), 1,
       {{"f", 2}, {std::string(253, 'n')}}, 1},
      {"a full line that ends after the ,", {"g(x,y)"}, "g(" + std::string(252, 'n') + ",", 1,
       {{"g", 2}, {std::string(252, 'n')}}, 1},
      {"a full line that ends with the name of the root", {"f(x)"}, std::string(254, ' ') + "f",
       255, {{"f"}}, 0},
  };
  RunRows(rows, true);
}

TEST(TermParser, WhileSynterrIsSetOnlyTheRootIsRead) {
  Declare({"f(g(x),y)"});
  Synterr = true;
  const int64_t known = Naamhib;

  Term t = Lees(Stored("f(g(x),y)"), 1);
  ExpectNodes(t, {{"f"}});
  t = Lees(Stored("f(w,v)"), 1);
  ExpectNodes(t, {{"f"}});
  EXPECT_EQ(Naamhib, known);  // neither argument was read

  t = Lees(Stored("u(w)"), 1);
  ExpectNodes(t, {{"u"}});
  EXPECT_EQ(Naamhib, known + 1);  // the root's name is still registered
  EXPECT_TRUE(Synterr);
}

TEST(TermParser, DeepTermOfAFullLine) {
  // 50 constructors and their heads, then the innermost tail: 101 nodes.
  std::string text;
  for (int i = 0; i < 50; ++i) text += ":(x,";
  text += "xs" + std::string(50, ')');
  text += std::string(255 - text.size(), ' ');
  ASSERT_EQ(text.size(), 255u);
  Declare({});
  const Term t = Lees(Str255(text), 1);
  EXPECT_FALSE(Synterr);
  std::vector<Want> want;
  for (int64_t j = 0; j < 50; ++j) {
    want.push_back({":", 2 * j + 2, 2 * j + 3});
    want.push_back({"x"});
  }
  want.push_back({"xs"});
  ExpectNodes(t, want);
}

TEST(TermParser, FullLineOfOpeningParenthesesStaysWithinTheLine) {
  // The empty name with one argument: every "(" of the line is the expected
  // "(" of one more node, so 255 nodes are read, and the next one would
  // start past the end of the line.
  Declare({});
  int64_t pos = 1;
  ASSERT_EQ(Leesnaam(pos, Str255("(x)")), kFirstUserSymbol);
  ASSERT_EQ(Ar[kFirstUserSymbol], 1);
  ASSERT_FALSE(Synterr);

  const Term t = Lees(Str255(std::string(255, '(')), 1);
  EXPECT_TRUE(Synterr);
  std::vector<Want> want;
  for (int64_t k = 1; k < 255; ++k) want.push_back({"", k + 1});
  want.push_back({""});  // its argument would start past the end
  ExpectNodes(t, want);
  EXPECT_EQ(Naamhib, kFirstUserSymbol);
}

TEST(TermParser, LineScannedByTheSymbolTableParsesAsAnyOther) {
  // The parse of a scanned line takes its names from the scan; the terms,
  // the names registered on the way and the flag must be those of a parse
  // that reads every name itself.
  struct Row {
    std::string text;
    int64_t start;
  };
  const std::vector<Row> rows = {
      {"f(:(x,xs)) = :(x,g(xs))", 1},
      {"f(:(x,xs)) = :(x,g(xs))", 14},
      {"g(x,y) = g(f(x),h(y,ys))", 10},
      {"f() = g(,)", 7},                        // empty names the scan never registers
      {"g(x,y) = g(x)f(w))", 10},               // a misfit, then names inside runs
      {"f(x)abc = f(bc(y),c)", 1},
      {"f(f(x", 1},                             // cut short by the end of the line
      {"h(x,y,z) = h(x,y,z)", 10},              // three arguments
      {std::string(254, ' ') + "f", 255},      // a name in the last character
      {"f(x) = " + std::string(248, 'n'), 8},  // a name the line ends inside
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text + " from " + std::to_string(row.start));
    ScanLines({row.text});
    Synterr = false;
    const Term scanned = LeesLine(0, row.start);
    const int64_t scanned_names = Naamhib;
    const bool scanned_flag = Synterr;

    ScanLines({row.text});
    Synterr = false;
    const Term read = Lees(Lines[0], row.start);
    EXPECT_EQ(scanned_names, Naamhib);
    EXPECT_EQ(scanned_flag, Synterr);
    for (int64_t k = 1; k <= kMaxNodes; ++k) {
      if (scanned[k].Sym != read[k].Sym || scanned[k].Left != read[k].Left ||
          scanned[k].Right != read[k].Right) {
        ADD_FAILURE() << "node " << k << " differs";
        break;
      }
    }
  }
}

}  // namespace
}  // namespace stream2trs
