#include "terms/parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stored_lines.h"
#include "terms/name_reader.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {
namespace {

// One node of the tree the parser must have written. A link of 0 means the
// node has no such argument: a leaf, a node read after a fault, or a node
// whose argument would have started past the end of its line.
struct Want {
  std::string name;
  int64_t first = 0;
  int64_t second = 0;
};

// The nodes 1.. of `t` must be exactly `want`, every link compared, and no
// node may follow the last one: the rest of the term stays 0.
void ExpectNodes(const Term& t, const SymbolTable& symbols, const std::vector<Want>& want) {
  const auto count = static_cast<int64_t>(want.size());
  for (int64_t k = 1; k <= count; ++k) {
    SCOPED_TRACE("node " + std::to_string(k));
    const Want& node = want[static_cast<std::size_t>(k - 1)];
    const int64_t symbol = t[k].symbol;
    if (symbol < 1 || symbol > symbols.Count()) {
      ADD_FAILURE() << "symbol index " << symbol << " is not in use";
    } else {
      EXPECT_EQ(symbols.Name(symbol).View(), node.name);
    }
    EXPECT_EQ(t[k].first, node.first);
    EXPECT_EQ(t[k].second, node.second);
  }
  for (int64_t k = count + 1; k <= kMaxNodes; ++k) {
    if (t[k].symbol != 0 || t[k].first != 0 || t[k].second != 0) {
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

void RunRows(const std::vector<ParseRow>& rows, bool expect_fault) {
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(row.what);
    SymbolTable symbols = SymbolsOf(row.declarations);
    const int64_t known = symbols.Count();
    const ParsedTerm parsed = ParseTerm(Stored(row.text), row.start, symbols, false);
    EXPECT_EQ(parsed.syntax_fault, expect_fault);
    ExpectNodes(parsed.term, symbols, row.nodes);
    EXPECT_EQ(symbols.Count() - known, row.new_names);
  }
}

TEST(TermParser, NumbersTheNodesInPreorder) {
  const std::vector<ParseRow> rows = {
      {"a variable is one node", {}, "xs", 1, {{"xs"}}, 0},
      {"nested constructor", {}, ":(x,:(y,ys))", 1,
       {{":", 2, 3}, {"x"}, {":", 4, 5}, {"y"}, {"ys"}}, 0},
      {"binary over unary", {"f(g(x),y)"}, "f(g(x),y)", 1,
       {{"f", 2, 4}, {"g", 3}, {"x"}, {"y"}}, 0},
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
  SymbolTable symbols = SymbolsOf({"f((x))"});
  ASSERT_EQ(symbols.Count(), 10);  // the scan registers f only
  ASSERT_EQ(symbols.Arity(10), 1);
  const ParsedTerm parsed = ParseTerm(Stored("f((x))"), 1, symbols, false);
  EXPECT_FALSE(parsed.syntax_fault);
  ExpectNodes(parsed.term, symbols, {{"f", 2}, {"", 3}, {"x"}});
  ASSERT_EQ(symbols.Count(), 11);
  EXPECT_EQ(symbols.Name(11).View(), "");
  EXPECT_EQ(symbols.Arity(11), 1);
}

TEST(TermParser, MisfitIsAFaultAndParsingGoesOn) {
  const std::vector<ParseRow> rows = {
      {"a , where ) is expected ends the term", {"f(x)"}, "f(x,w)", 1, {{"f", 2}, {"x"}}, 0},
      {"a blank where ( is expected; the argument is still read", {"f(x)"}, "f x", 1,
       {{"f", 2}, {"x"}}, 0},
      {"a blank where a name is expected is the empty name", {"f(x)"}, "f( x)", 1,
       {{"f", 2}, {""}}, 1},
      {"one missing ) is met at the appended blank", {"f(x)"}, "f(x", 1, {{"f", 2}, {"x"}}, 0},
      {"a missing second argument is read as the empty name", {"g(x,y)"}, "g(x)", 1,
       {{"g", 2, 3}, {"x"}, {""}}, 1},
      {"after a misfit an argument gets only its symbol", {"g(x,y)", "f(x)"}, "g(x)f(w))", 1,
       {{"g", 2, 3}, {"x"}, {"f"}}, 0},
      {"the character of a misfit is passed over, even inside a name", {"f(x,y)", "g(x)"},
       "f(g(x)yw)", 1, {{"f", 2, 4}, {"g", 3}, {"x"}, {"w"}}, 1},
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
      {"a term that would start past the end is no node, and no empty name", {}, "f", 3, {}, 0},
  };
  RunRows(rows, true);
}

TEST(TermParser, AfterAFaultOnlyTheRootIsRead) {
  SymbolTable symbols = SymbolsOf({"f(g(x),y)"});
  const int64_t known = symbols.Count();

  // The same line without a fault before it is read whole.
  ParsedTerm parsed = ParseTerm(Stored("f(g(x),y)"), 1, symbols, false);
  EXPECT_FALSE(parsed.syntax_fault);
  ExpectNodes(parsed.term, symbols, {{"f", 2, 4}, {"g", 3}, {"x"}, {"y"}});

  parsed = ParseTerm(Stored("f(g(x),y)"), 1, symbols, true);
  EXPECT_TRUE(parsed.syntax_fault);
  ExpectNodes(parsed.term, symbols, {{"f"}});
  parsed = ParseTerm(Stored("f(w,v)"), 1, symbols, true);
  EXPECT_TRUE(parsed.syntax_fault);
  ExpectNodes(parsed.term, symbols, {{"f"}});
  EXPECT_EQ(symbols.Count(), known);  // neither argument was read

  // The root's name is still registered, with the arity of its list.
  parsed = ParseTerm(Stored("u(w)"), 1, symbols, true);
  EXPECT_TRUE(parsed.syntax_fault);
  ExpectNodes(parsed.term, symbols, {{"u"}});
  EXPECT_EQ(symbols.Count(), known + 1);
  EXPECT_EQ(symbols.Arity(known + 1), 1);
  EXPECT_EQ(symbols.Find("w"), 0);

  parsed = ParseTerm(Stored("v(w,"), 1, symbols, true);
  EXPECT_TRUE(parsed.syntax_fault);
  ExpectNodes(parsed.term, symbols, {{"v"}});
  EXPECT_EQ(symbols.Count(), known + 2);
  EXPECT_EQ(symbols.Arity(known + 2), 2);
}

TEST(TermParser, DeepTermOfAFullLine) {
  // 50 constructors and their heads, then the innermost tail: 101 nodes.
  std::string text;
  for (int i = 0; i < 50; ++i) text += ":(x,";
  text += "xs" + std::string(50, ')');
  text += std::string(255 - text.size(), ' ');
  ASSERT_EQ(text.size(), 255u);
  SymbolTable symbols;
  const ParsedTerm parsed = ParseTerm(Str255(text), 1, symbols, false);
  EXPECT_FALSE(parsed.syntax_fault);
  std::vector<Want> want;
  for (int64_t j = 0; j < 50; ++j) {
    want.push_back({":", 2 * j + 2, 2 * j + 3});
    want.push_back({"x"});
  }
  want.push_back({"xs"});
  ExpectNodes(parsed.term, symbols, want);
}

TEST(TermParser, FullLineOfOpeningParenthesesStaysWithinTheLine) {
  // The empty name with one argument: every "(" of the line is the expected
  // "(" of one more node, so 255 nodes are read, and the next one would
  // start past the end of the line.
  SymbolTable symbols;
  ASSERT_EQ(ReadName(Str255("(x)"), 1, symbols).symbol, kFirstUserSymbol);
  ASSERT_EQ(symbols.Arity(kFirstUserSymbol), 1);

  const ParsedTerm parsed = ParseTerm(Str255(std::string(255, '(')), 1, symbols, false);
  EXPECT_TRUE(parsed.syntax_fault);
  std::vector<Want> want;
  for (int64_t k = 1; k < 255; ++k) want.push_back({"", k + 1});
  want.push_back({""});  // its argument would start past the end
  ExpectNodes(parsed.term, symbols, want);
  EXPECT_EQ(symbols.Count(), kFirstUserSymbol);
}

TEST(TermParser, LineScannedBeforeParsesAsAnyOther) {
  // The parse of a scanned line takes its names from the scan's record; the
  // terms, the names registered on the way and the fault must be those of a
  // parse that reads every name itself.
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
      {"f(x,y) = f(g(xs)yw)", 10},              // a name read from inside one the scan read
      {"fun(:(x,xs)) = :(x,gen(fun(xs)))", 1},  // names of several characters
      {"fun(:(x,xs)) = :(x,gen(fun(xs)))", 16},
      {"pair(x,ys) = pair(head(x),tail(ys))", 14},
      {"f(x)abc = f(bc(y),c)", 1},
      {"f(x)abc = f(bc(y),c)", 6},              // a start inside a name
      {"f(f(x", 1},                             // cut short by the end of the line
      {"h(x,y,z) = h(x,y,z)", 10},              // three arguments
      {std::string(254, ' ') + "f", 255},      // a name in the last character
      {"f(x) = " + std::string(248, 'n'), 8},  // a name the line ends inside
  };
  for (const Row& row : rows) {
    for (const bool after_fault : {false, true}) {
      SCOPED_TRACE(row.text + " from " + std::to_string(row.start) +
                   (after_fault ? " after a fault" : ""));
      const Str255 line = Stored(row.text);
      SymbolTable with_record;
      const ScannedLine scan = ScannedLineOf(row.text, with_record);
      const ParsedTerm scanned = ParseTerm(line, row.start, with_record, after_fault, &scan);

      SymbolTable without;
      ScannedLineOf(row.text, without);
      const ParsedTerm read = ParseTerm(line, row.start, without, after_fault);

      EXPECT_EQ(scanned.syntax_fault, read.syntax_fault);
      ASSERT_EQ(with_record.Count(), without.Count());
      for (int64_t s = kFirstUserSymbol; s <= without.Count(); ++s) {
        EXPECT_EQ(with_record.Name(s), without.Name(s)) << "entry " << s;
        EXPECT_EQ(with_record.Arity(s), without.Arity(s)) << "entry " << s;
      }
      for (int64_t k = 1; k <= kMaxNodes; ++k) {
        const Node& a = scanned.term[k];
        const Node& b = read.term[k];
        if (a.symbol != b.symbol || a.first != b.first || a.second != b.second) {
          ADD_FAILURE() << "node " << k << " differs";
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace stream2trs
