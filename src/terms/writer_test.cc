/*
 * Checks the text made from a term against the exact string expected. Terms come from the parser
 * through Parsed, or are built node by node where the parser would not give the wanted shape or
 * size is the point. TermText covers the variables' own names, while AppendTermText is called
 * directly for renamed variables and for text already in the string. The later tests grow the
 * output past the writer's 1,024-byte buffer, where pieces must join without loss.
 */
#include "terms/writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stored_lines.h"
#include "term_text.h"
#include "terms/parser.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {
namespace {

using std::string_literals::operator""s;

// Parses `text` as a whole line into `symbols`, which must go without fault.
Term Parsed(const std::string& text, SymbolTable& symbols) {
  const ParsedTerm parsed = ParseTerm(Stored(text), 1, symbols, false);
  // A fault is recorded but does not end the test: the term is still returned and the caller's
  // comparison runs on it.
  EXPECT_FALSE(parsed.syntax_fault) << text;
  return parsed.term;
}

struct RoundTrip {
  const char* what;
  std::vector<std::string> declarations;
  std::string text;
};

TEST(TermWriter, WritesBackTheTextThatWasParsed) {
  std::string deep;
  // 50 openings of 4 characters, "xs" and 50 closing parentheses make 200 + 2 + 50 = 252.
  for (int i = 0; i < 50; ++i) deep += ":(x,";
  deep += "xs" + std::string(50, ')');

  const std::vector<RoundTrip> rows = {
      {"a variable", {}, "xs"},
      {"a constant", {}, "0"},
      {"nested constructor", {}, ":(x,:(y,ys))"},
      {"binary over unary", {"f(g(x),y)"}, "f(g(x),y)"},
      {"user symbols of each arity", {"f(x)", "g(x,y)", "c"}, "g(f(c),:(1,g(c,zs)))"},
      {"the empty name as an argument", {"f(x)"}, "f()"},
      {"the empty name in both places", {"g(x,y)"}, "g(,)"},
      {"the empty name applied to an argument", {"f((x))"}, "f((x))"},
      {"names with a tab, a colon and bytes above 127", {"a\tb(x,y)"}, "a\tb(x:xs,\x80\xff)"},
      {"a name holding NUL and carriage return", {"k\0\r(x)"s}, "k\0\r(y)"s},
      {"a deep term of 252 characters", {}, deep},
  };
  for (const RoundTrip& row : rows) {
    SCOPED_TRACE(row.what);
    // The declarations go in first, because the arity a symbol has in the table decides whether
    // its arguments are written.
    SymbolTable symbols = SymbolsOf(row.declarations);
    const Term t = Parsed(row.text, symbols);
    EXPECT_EQ(TermText(t, 1, symbols), row.text);
  }
}

TEST(TermWriter, WritesTheSubtermOfAnInnerNode) {
  SymbolTable symbols = SymbolsOf({"f(g(x),y)"});
  struct Inner {
    std::string text;
    int64_t node;
    std::string written;
  };
  // The parser numbers a whole first argument before the second: in f(:(x,f(g(y),zs)),xs) the
  // outer f is 1, the cons 2, x 3, the inner f 4, g 5, y 6, zs 7 and the last xs 8.
  const std::vector<Inner> rows = {
      {":(x,:(y,ys))", 3, ":(y,ys)"},
      {":(x,:(y,ys))", 2, "x"},
      {":(x,:(y,ys))", 5, "ys"},
      {"f(g(x),y)", 2, "g(x)"},
      {"f(g(x),y)", 4, "y"},
      {"f(:(x,f(g(y),zs)),xs)", 2, ":(x,f(g(y),zs))"},
      {"f(:(x,f(g(y),zs)),xs)", 4, "f(g(y),zs)"},
      {"f(:(x,f(g(y),zs)),xs)", 8, "xs"},
  };
  for (const Inner& row : rows) {
    SCOPED_TRACE(row.text + " from node " + std::to_string(row.node));
    const Term t = Parsed(row.text, symbols);
    EXPECT_EQ(TermText(t, row.node, symbols), row.written);
  }
}

TEST(TermWriter, WritesALeafAsItsNameAlone) {
  // Arity 0 written with arguments in the input: the arguments were never
  // read, and only the name comes back.
  SymbolTable constant = SymbolsOf({"c = c(x)"});
  const Term c = Parsed("c(x)", constant);
  EXPECT_EQ(TermText(c, 1, constant), "c");

  // A symbol of three arguments is stored as a leaf.
  const SymbolTable symbols = SymbolsOf({"h(x,y,z)", "f(x)"});
  // User symbols are numbered in the order they are declared, so h comes first and f next.
  const int64_t h = kFirstUserSymbol;
  const int64_t f = kFirstUserSymbol + 1;
  ASSERT_EQ(symbols.Arity(h), 3);
  // Set by hand with no argument nodes: the writer follows arguments for arity 1 and 2 only, so
  // arity 3 prints like a constant.
  Term leaf;
  leaf[1].symbol = static_cast<uint8_t>(h);
  EXPECT_EQ(TermText(leaf, 1, symbols), "h");
  Term under;
  under[1].symbol = static_cast<uint8_t>(f);
  under[1].first = 2;
  under[2].symbol = static_cast<uint8_t>(h);
  EXPECT_EQ(TermText(under, 1, symbols), "f(h)");
}

TEST(TermWriter, PrintsTheVariablesByTheNamesGivenAtTheTimeOfTheCall) {
  SymbolTable symbols = SymbolsOf({"f(x)"});
  const Term t = Parsed(":(x,f(:(y,xs)))", symbols);
  VariableNames names;
  std::string text;
  AppendTermText(t, 1, symbols, names, text);
  EXPECT_EQ(text, ":(x,f(:(y,xs)))");

  names.Set(kX, "hd(xs)");
  names.Set(kXs, "tl(xs)");
  // The writer appends, so the text of the previous call has to go first.
  text.clear();
  AppendTermText(t, 1, symbols, names, text);
  EXPECT_EQ(text, ":(hd(xs),f(:(y,tl(xs))))");
  text.clear();
  AppendTermText(t, 4, symbols, names, text);
  EXPECT_EQ(text, ":(y,tl(xs))");
  // The renaming is the caller's: the text with the variables' own names is unchanged.
  EXPECT_EQ(TermText(t, 1, symbols), ":(x,f(:(y,xs)))");

  // A new set starts from the variables' own names, so x and xs print unchanged here despite the
  // renaming above.
  VariableNames gone;
  gone.Set(kY, "");
  text.clear();
  AppendTermText(t, 1, symbols, gone, text);
  EXPECT_EQ(text, ":(x,f(:(,xs)))");
}

TEST(TermWriter, RenamesTheSixVariablesAndNothingElse) {
  SymbolTable symbols = SymbolsOf({"g(x,y)", "c"});
  const Term t = Parsed("g(:(x,xs),g(:(y,ys),g(:(z,zs),g(0,g(1,c)))))", symbols);
  VariableNames names;
  // Indexed by variable number, which starts at 1, so entry 0 is a filler. The order is xs, ys,
  // zs, x, y, z: xs becomes A and x becomes D. The array also keeps the strings alive while
  // `names` holds views of them.
  const std::string renamed[] = {"", "A", "B", "C", "D", "E", "F"};
  for (int64_t v = 1; v <= kLastVariable; ++v) names.Set(v, renamed[v]);
  std::string text;
  AppendTermText(t, 1, symbols, names, text);
  EXPECT_EQ(text, "g(:(D,A),g(:(E,B),g(:(F,C),g(0,g(1,c)))))");
}

TEST(TermWriter, AppendsToTheTextGiven) {
  SymbolTable symbols = SymbolsOf({"f(x)"});
  const Term t = Parsed("f(:(x,xs))", symbols);
  const VariableNames names;
  std::string text = "f(xs) -> ";
  AppendTermText(t, 1, symbols, names, text);
  EXPECT_EQ(text, "f(xs) -> f(:(x,xs))");

  // Behind a text already longer than the writer's buffer.
  const std::string before(3000, '.');
  text = before;
  AppendTermText(t, 2, symbols, names, text);
  EXPECT_EQ(text, before + ":(x,xs)");
}

TEST(TermWriter, WritesATextLongerThan255CharactersWhole) {
  SymbolTable symbols = SymbolsOf({"f(x,y)"});
  const Term t = Parsed("f(:(x,xs),f(x,xs))", symbols);
  const std::string head(200, 'h');
  const std::string tail = "tl(" + std::string(150, 't') + ")";
  VariableNames names;
  names.Set(kX, head);
  names.Set(kXs, tail);
  // Comes to 720 characters: over 255 but under 1,024, so the writer holds it all in its buffer
  // until its destructor flushes it.
  const std::string want = "f(:(" + head + "," + tail + "),f(" + head + "," + tail + "))";
  ASSERT_GT(want.size(), 255u);
  std::string text;
  AppendTermText(t, 1, symbols, names, text);
  EXPECT_EQ(text, want);
  text.clear();
  AppendTermText(t, 2, symbols, names, text);
  EXPECT_EQ(text, ":(" + head + "," + tail + ")");
}

// :(x,:(x,...:(x,xs)...)) with `cells` constructors, built node by node as
// the parser numbers it: cell j at node 2j+1, its head at 2j+2.
Term ConsList(int64_t cells) {
  // 2 * cells + 1 must not exceed kMaxNodes, which is 500: 249 cells end at node 499, and one more
  // cell would need node 501.
  Term t;
  for (int64_t j = 0; j < cells; ++j) {
    Node& cell = t[2 * j + 1];
    cell.symbol = static_cast<uint8_t>(kCons);
    cell.first = static_cast<int16_t>(2 * j + 2);
    cell.second = static_cast<int16_t>(2 * j + 3);
    t[2 * j + 2].symbol = static_cast<uint8_t>(kX);
  }
  t[2 * cells + 1].symbol = static_cast<uint8_t>(kXs);
  return t;
}

TEST(TermWriter, WritesATextOfManyKilobytesWhole) {
  // The head's name varies in length so that the text crosses the writer's
  // 1,024-byte pieces at every kind of place: inside a name, at a "(", a ","
  // and in the run of ")" at the end.
  const SymbolTable symbols;
  // With 40 cells the text runs from 212 bytes, which needs no flush on the way, to 3,451. With
  // 249 cells, the longest list a term can hold, it runs from 1,257 to 21,007.
  for (const int64_t cells : {int64_t{40}, int64_t{249}}) {
    const Term t = ConsList(cells);
    for (std::size_t length = 1; length <= 80; ++length) {
      SCOPED_TRACE(std::to_string(cells) + " cells, head of " + std::to_string(length) + " bytes");
      const std::string head(length, 'h');
      const std::string tail = "tl(" + std::string(length + 7, 't') + ")";
      VariableNames names;
      names.Set(kX, head);
      names.Set(kXs, tail);
      std::string want;
      for (int64_t j = 0; j < cells; ++j) want += ":(" + head + ",";
      // The closing parentheses follow one another with no name between them, so only the check in
      // the writer's Put can flush inside this run.
      want += tail + std::string(static_cast<std::size_t>(cells), ')');
      std::string text;
      AppendTermText(t, 1, symbols, names, text);
      ASSERT_EQ(text, want);
    }
  }

  // Names of the longest a line can hold, 254 bytes, several to a piece.
  const Term t = ConsList(30);
  // Each cell adds 254 + 3 = 257 bytes. Three cells and the next ":(" fill 773, and the fourth
  // head with its 2 bytes of room would reach 1,029, so the buffer is flushed before that name.
  const std::string head(254, 'h');
  VariableNames names;
  names.Set(kX, head);
  std::string want;
  for (int i = 0; i < 30; ++i) want += ":(" + head + ",";
  want += "xs" + std::string(30, ')');
  std::string text;
  AppendTermText(t, 1, symbols, names, text);
  EXPECT_GT(want.size(), 7000u);
  EXPECT_EQ(text, want);
}

}  // namespace
}  // namespace stream2trs
