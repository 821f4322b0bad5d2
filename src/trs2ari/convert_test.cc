/*
 * Runs ConvertToAri on tables of plain inputs and on generated systems and compares the results
 * byte for byte. One table pairs systems with their whole ARI text, the other pairs faulty inputs
 * with a message of the form line:column: what, so a changed order, spelling, place or wording
 * shows as a failed row. Two more tests build large inputs in loops: one converts the same text
 * repeatedly, the other gathers the text through a TextSink and holds it against the string
 * overload. Rows share no state, so they can be added or moved freely.
 */
#include "trs2ari/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace trs2ari {
namespace {

using std::string_literals::operator""s;

// Both texts are std::string: one row holds a zero byte, which its s suffix keeps, and the last
// row builds its argument lists at run time.
struct Accepted {
  const char* what;
  std::string plain;
  std::string ari;
};

// The whole text is compared, so the renaming comments, declarations and rules are fixed together
// with their order. In the row of names without a spelling, the variable cons keeps its name and
// ":" must therefore become cons1; a|b takes a_b, and the later names with the same base count on
// from a_b1 to a_b5.
TEST(Trs2ari, WritesTheSystemInAri) {
  // In the last row 299 commas separate 300 arguments, each the empty name, so f is declared with
  // arity 300 and the word empty is written 300 times on either side.
  const std::vector<Accepted> rows = {
      {"declarations in the order of first occurrence, symbol before arguments",
       "(VAR xs ys x)\n(RULES\nhd(zip(xs,ys)) -> hd(xs)\ntl(zip(xs,ys)) -> zip(ys,tl(xs))\n)\n",
       "(format TRS)\n(fun hd 1)\n(fun zip 2)\n(fun tl 1)\n"
       "(rule (hd (zip xs ys)) (hd xs))\n(rule (tl (zip xs ys)) (zip ys (tl xs)))\n"},
      {"0 and 1 are quoted, : is renamed; a variable unused in the rules vanishes",
       "(VAR xs ys x)\n(RULES\nhd(:(x,xs)) -> x\ntl(ones) -> :(1,ones)\nhd(z) -> 0\n)\n",
       "; renamed \":\" to cons\n(format TRS)\n(fun hd 1)\n(fun cons 2)\n(fun tl 1)\n"
       "(fun ones 0)\n(fun |1| 0)\n(fun z 0)\n(fun |0| 0)\n"
       "(rule (hd (cons x xs)) x)\n(rule (tl ones) (cons |1| ones))\n(rule (hd z) |0|)\n"},
      {"f() is the constant f, and blanks and line feeds stand anywhere",
       "( VAR\nx )(RULES c ( ) ->\n g( c\n,c)\nh(x)->x)",
       "(format TRS)\n(fun c 0)\n(fun g 2)\n(fun h 1)\n"
       "(rule c (g c c))\n(rule (h x) x)\n"},
      {"a comment is skipped, nested parentheses and all",
       "(COMMENT made (by hand), see f(x))\n(VAR x)\n(RULES a(x) -> x)\n",
       "(format TRS)\n(fun a 1)\n(rule (a x) x)\n"},
      {"reserved words and digits first are quoted, a name holding : is renamed",
       "(RULES rule(fun,let,exit,as) -> echo(10,x:xs,a->b,_1))",
       "; renamed \"x:xs\" to x_xs\n"
       "(format TRS)\n(fun |rule| 4)\n(fun |fun| 0)\n(fun |let| 0)\n(fun |exit| 0)\n"
       "(fun |as| 0)\n(fun |echo| 4)\n(fun |10| 0)\n(fun x_xs 0)\n(fun a->b 0)\n"
       "(fun |_1| 0)\n"
       "(rule (|rule| |fun| |let| |exit| |as|) (|echo| |10| x_xs a->b |_1|))\n"},
      {"the words that readers of ARI reserve are quoted",
       "(RULES TRS(CTRS,ETRS) -> CSTRS(oriented,entrypoint))",
       "(format TRS)\n(fun |TRS| 2)\n(fun |CTRS| 0)\n(fun |ETRS| 0)\n(fun |CSTRS| 2)\n"
       "(fun |oriented| 0)\n(fun |entrypoint| 0)\n"
       "(rule (|TRS| |CTRS| |ETRS|) (|CSTRS| |oriented| |entrypoint|))\n"},
      {"names without a spelling get new ones, in the order of first occurrence, the same"
       " everywhere, apart from every other name",
       "(VAR x\xc3\xa9 cons)\n(RULES\n"
       "hd(:(x\xc3\xa9,cons)) -> x\xc3\xa9\ntl(:(x\xc3\xa9,cons)) -> :(a|b,a;b)\n"
       "f(a\tb,a\rb,a\\b,\"\x7f) -> a\0b\n)\n"s,
       "; renamed \":\" to cons1\n; renamed \"x\\xc3\\xa9\" to x_\n"
       "; renamed \"a|b\" to a_b\n; renamed \"a;b\" to a_b1\n"
       "; renamed \"a\\x09b\" to a_b2\n; renamed \"a\\x0db\" to a_b3\n"
       "; renamed \"a\\x5cb\" to a_b4\n; renamed \"\\x22\\x7f\" to s_\n"
       "; renamed \"a\\x00b\" to a_b5\n"
       "(format TRS)\n(fun hd 1)\n(fun cons1 2)\n(fun tl 1)\n(fun a_b 0)\n(fun a_b1 0)\n"
       "(fun f 4)\n(fun a_b2 0)\n(fun a_b3 0)\n(fun a_b4 0)\n(fun s_ 0)\n(fun a_b5 0)\n"
       "(rule (hd (cons1 x_ cons)) x_)\n(rule (tl (cons1 x_ cons)) (cons1 a_b a_b1))\n"
       "(rule (f a_b2 a_b3 a_b4 s_) a_b5)\n"},
      {"the empty name applied where a term is due",
       "(VAR xs)\n(RULES\nhd((xs)) -> hd(xs)\ntl((xs)) -> (tl(xs))\n)\n",
       "; renamed \"\" to empty\n(format TRS)\n(fun hd 1)\n(fun empty 1)\n(fun tl 1)\n"
       "(rule (hd (empty xs)) (hd xs))\n(rule (tl (empty xs)) (empty (tl xs)))\n"},
      {"the empty name as a constant in an argument list", "(RULES f(a,) -> g(,))",
       "; renamed \"\" to empty\n(format TRS)\n(fun f 2)\n(fun a 0)\n(fun empty 0)\n"
       "(fun g 2)\n(rule (f a empty) (g empty empty))\n"},
      {"symbol characters stay bare", "(RULES f~!@$%^&*_-+=<>.?/9 -> Exists)",
       "(format TRS)\n(fun f~!@$%^&*_-+=<>.?/9 0)\n(fun Exists 0)\n"
       "(rule f~!@$%^&*_-+=<>.?/9 Exists)\n"},
      {"user symbols named hd and tl of arity 1", "(VAR xs)\n(RULES hd(tl(xs)) -> tl(hd(xs)))",
       "(format TRS)\n(fun hd 1)\n(fun tl 1)\n(rule (hd (tl xs)) (tl (hd xs)))\n"},
      {"an empty system", "(VAR xs x)\n(RULES\n)\n", "(format TRS)\n"},
      {"names that begin with the arrow, where a term stands", "(RULES hd(->) -> ->>)",
       "(format TRS)\n(fun hd 1)\n(fun |->| 0)\n(fun |->>| 0)\n(rule (hd |->|) |->>|)\n"},
      {"the arrow right after a term", "(VAR x)\n(RULES f(x)->g(x))",
       "(format TRS)\n(fun f 1)\n(fun g 1)\n(rule (f x) (g x))\n"},
      {"variables listed after the rules, one of them met first", "(RULES g(x,c) -> h(x))\n(VAR y x)\n",
       "(format TRS)\n(fun g 2)\n(fun c 0)\n(fun h 1)\n(rule (g x c) (h x))\n"},
      {"a list of 300 arguments", "(RULES f(" + std::string(299, ',') + ") -> f(" + std::string(299, ',') + "))",
       "; renamed \"\" to empty\n(format TRS)\n(fun f 300)\n(fun empty 0)\n(rule (f" +
           [] { std::string all; for (int i = 0; i < 300; ++i) all += " empty"; return all; }() + ") (f" +
           [] { std::string all; for (int i = 0; i < 300; ++i) all += " empty"; return all; }() + "))\n"},
  };
  for (const Accepted& row : rows) {
    SCOPED_TRACE(row.what);
    // The leftover text shows that the conversion replaces what the string held: appending to it
    // would fail the comparison.
    std::string ari = "text of an earlier call";
    plain::InputFault fault;
    // A rejected row ends the test here, because the text is unspecified after a failure and
    // comparing it would tell nothing. A mere difference in the text, checked with EXPECT below,
    // lets the remaining rows run.
    ASSERT_TRUE(ConvertToAri(row.plain, ari, fault)) << fault.place.line << ":"
                                                     << fault.place.column << ": " << fault.what;
    EXPECT_EQ(ari, row.ari);
  }
}

// The constant a inside `depth` applications of f.
std::string Nested(int depth) {
  // Nested(2) is f(f(a)). Nested(1000) has 1001 levels with the constant counted, one more than
  // allowed, and its a stands behind 2000 bytes of "f(": after the seven bytes of "(RULES " that
  // is column 2008, and after the twelve of "(RULES a -> " it is column 2013.
  std::string term;
  for (int i = 0; i < depth; ++i) term += "f(";
  return term + "a" + std::string(static_cast<std::size_t>(depth), ')');
}

// The expected error is one string, so that a row fixes the place together with the words.
struct Rejected {
  const char* what;
  std::string plain;
  std::string error;  // line:column: what
};

// Places count lines and bytes from 1. In "f(x) g(x)" the first term fills columns 1 to 4 and the
// blank is 5, so the missing arrow is reported at column 6, where g starts. An empty name has no
// bytes and takes the place of the token after it: in "(RULES f(,a)" that is the comma at column
// 10.
TEST(Trs2ari, RejectsWhatIsNoSystemWithItsPlace) {
  // Tokens and names are cut after 40 bytes in a message, hence the repeated letters with three
  // dots behind them. The rows on notes come in pairs of a kind: an arrow ending its line before
  // the fault is mentioned, one behind the fault is not.
  const std::vector<Rejected> rows = {
      {"a rule without arrow", "(RULES\nf(x) g(x))", "2:6: expected \"->\", found \"g\""},
      {"an unknown section", "(RULE f -> g)", "1:2: expected VAR, RULES or COMMENT, found \"RULE\""},
      {"input ending inside the rules", "(RULES f -> g", "1:14: expected a term, found the end"},
      {"a missing comma", "(RULES f(a b) -> a)", "1:12: expected \",\" or \")\", found \"b\""},
      {"text outside a section", "(RULES f -> g) x", "1:16: expected \"(\", found \"x\""},
      {"a rule side left out", "(RULES f -> )", "1:13: expected a term, found \")\""},
      {"a comma where a rule side is due", "(RULES , -> a)", "1:8: expected a term, found \",\""},
      {"the empty name used with two arities", "(RULES f(,a) -> (a))",
       "1:17: symbol \"\" has 1 argument here but 0 at 1:10"},
      {"an open comment", "(COMMENT (a)", "1:13: the comment is not closed"},
      {"nothing at all: what a failed conversion leaves", "",
       "1:1: the input holds no (RULES ...) section"},
      {"variables but no rules", "(VAR x)\n", "2:1: the input holds no (RULES ...) section"},
      {"a line ending in CR LF, shown escaped", "(RULES\r\nf -> g)",
       "1:2: expected VAR, RULES or COMMENT, found \"RULES\\r\""},
      {"a long token, cut short", "(" + std::string(100, 'n') + " x)",
       "1:2: expected VAR, RULES or COMMENT, found \"" + std::string(40, 'n') + "...\""},
      {"terms nested past the limit",
       "(RULES " + Nested(1000) + " -> a)",
       "1:2008: terms nest deeper than 1000 levels"},
      {"the input ending where a term too deep would start", "(RULES " + Nested(1000).substr(0, 2000),
       "1:2008: expected a term, found the end"},
      {"a right-hand side nested past the limit",
       "(RULES a -> " + Nested(1000) + ")",
       "1:2013: terms nest deeper than 1000 levels"},
      {"a constant before the arrow needs a blank after it", "(RULES a->b)",
       "1:12: expected \"->\", found \")\""},
      {"a user symbol hd of arity 2 beside hd of arity 1",
       "(VAR xs ys)\n(RULES\nhd(f(xs)) -> hd(xs)\nhd(xs,ys) -> xs\n)",
       "4:1: symbol hd has 2 arguments here but 1 at 3:1"},
      {"hd() after hd(x): perhaps hd of the empty name", "(VAR x)\n(RULES hd(x) -> hd())",
       "2:17: symbol hd has 0 arguments here but 1 at 2:8; hd() may be hd of the empty name, "
       "which the plain format cannot tell from the constant hd, so ARI cannot be written"},
      {"hd() before hd(x), as the system of an empty-named stream has it",
       "(VAR xs x)\n(RULES\nhd() -> 0\ntl() -> f()\nhd(:(x,xs)) -> x\n)",
       "5:1: symbol hd has 1 argument here but 0 at 3:1; hd() may be hd of the empty name, "
       "which the plain format cannot tell from the constant hd, so ARI cannot be written"},
      {"a constant beside f(x) is no such case", "(VAR x)\n(RULES f(x) -> f)",
       "2:16: symbol f has 0 arguments here but 1 at 2:8"},
      {"a long name, cut in the message as a token is",
       "(VAR x)\n(RULES " + std::string(50, 'f') + "(x) -> " + std::string(50, 'f') + ")",
       "2:65: symbol " + std::string(40, 'f') + "... has 0 arguments here but 1 at 2:8"},
      {"a long variable, cut", "(VAR " + std::string(50, 'v') + ")\n(RULES f -> " +
           std::string(50, 'v') + ")",
       "2:13: variable " + std::string(40, 'v') +
           "... of the right-hand side is not in the left-hand side"},
      {"a quoted name, escaped", "(VAR a\"b)\n(RULES f(a\"b()) -> a)",
       "2:10: variable |a\\\"b| is applied to arguments"},
      {"an arrow that ends its line before a syntax error is named",
       "(RULES\nf ->\n(a b) -> c\n)",
       "3:4: expected \",\" or \")\", found \"b\" (the arrow at 2:3 ends its line: if that "
       "right-hand side is the empty name, the plain format cannot write it)"},
      {"one after the fault is not", "(RULES\nf(a b) ->\nc\n)",
       "2:5: expected \",\" or \")\", found \"b\""},
      {"a carriage return before a syntax error is named",
       "(VAR x)\n(RULES\nf(x) -> g(x)\r\n)",
       "4:1: expected \"->\", found \")\" (3:13 holds a carriage return, which is read as part "
       "of a name)"},
      {"a variable applied to arguments", "(VAR x)\n(RULES f(x(a)) -> a)",
       "2:10: variable x is applied to arguments"},
      {"a variable written as x()", "(VAR x)\n(RULES f(x()) -> a)",
       "2:10: variable x is applied to arguments"},
      {"a variable as left-hand side", "(VAR x)\n(RULES x -> a)",
       "2:8: the left-hand side is a variable"},
      {"a right-hand-side variable missing on the left", "(VAR x y)\n(RULES f(x) -> g(y))",
       "2:18: variable y of the right-hand side is not in the left-hand side"},
      {"a right-hand side right after the arrow, at its own column", "(VAR x y)\n(RULES f(x)->y)",
       "2:14: variable y of the right-hand side is not in the left-hand side"},
      {"a name without a spelling in a message", "(VAR x:y)\n(RULES f(x:y) -> x:y(a))",
       "2:18: variable \"x:y\" is applied to arguments"},
  };
  for (const Rejected& row : rows) {
    SCOPED_TRACE(row.what);
    // The text is not looked at afterwards, as a failed conversion leaves it unspecified.
    std::string ari;
    plain::InputFault fault;
    ASSERT_FALSE(ConvertToAri(row.plain, ari, fault));
    EXPECT_EQ(std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) + ": " +
                  fault.what,
              row.error);
  }
}

// The index of the names is keyed afresh for each conversion, and nothing
// is written in the order of its slots.
TEST(Trs2ari, WritesTheSameTextUnderEveryKey) {
  // Since 7 and 3000 have no common factor, i * 7 % 3000 takes each value below 3000 once, but out
  // of order: f0, f7, f14. The second argument cycles through 500 names that need renaming, so
  // each of them comes back six times and must get the same new name.
  std::string plain = "(VAR x)\n(RULES\n";
  for (int i = 0; i < 3000; ++i) {
    plain += "f" + std::to_string(i * 7 % 3000) + "(x,\xc3\xa9" + std::to_string(i % 500) + ") -> g" +
             std::to_string(i % 11) + "(x)\n";
  }
  plain += ")\n";
  // The first text is the reference for the ten conversions that follow.
  std::string first;
  plain::InputFault fault;
  ASSERT_TRUE(ConvertToAri(plain, first, fault)) << fault.what;
  for (int run = 0; run < 10; ++run) {
    std::string again;
    ASSERT_TRUE(ConvertToAri(plain, again, fault));
    ASSERT_EQ(again, first);
  }
}

// The text goes out in pieces of a bounded size, so that writing a large
// system needs no copy of all of it.
TEST(Trs2ari, WritesALargeSystemInPiecesOfBoundedSize) {
  // Append copies the piece into whole before it returns, so no view is kept beyond the call, and
  // it notes the number of pieces and the largest size.
  struct Pieces : TextSink {
    void Append(std::string_view text) override {
      ++count;
      largest = std::max(largest, text.size());
      whole += text;
    }
    std::size_t count = 0;
    std::size_t largest = 0;
    std::string whole;
  } pieces;
  // A rule such as (rule (f (g a)) (g (f a))) takes 27 bytes with its line feed, so this system
  // gives about 2.7 million bytes of ARI spread over many short lines.
  std::string many = "(RULES\n";
  for (int i = 0; i < 100000; ++i) many += "f(g(a)) -> g(f(a))\n";
  many += ")\n";
  // One rule, one term wide enough for many pieces.
  std::string wide = "(RULES f(";
  // With the a added after the loop, f has 500001 arguments. They all stand in one line of about a
  // million bytes, so pieces that end only between rules would break the bound.
  for (int i = 0; i < 500000; ++i) wide += "a,";
  wide += "a) -> a)";
  for (const std::string& plain : {many, wide}) {
    // Clears the count, the largest size and the text of the previous input, which would otherwise
    // be joined to this one.
    pieces = {};
    plain::InputFault fault;
    ASSERT_TRUE(ConvertToAri(plain, pieces, fault)) << fault.what;
    std::string ari;
    ASSERT_TRUE(ConvertToAri(plain, ari, fault));
    EXPECT_EQ(pieces.whole, ari);
    // Given the bound below, a complete text cannot come in fewer pieces than this: a million
    // bytes in pieces of at most 70000 need 15, and 2.7 million need 39.
    EXPECT_GT(pieces.count, 10u);
    EXPECT_LE(pieces.largest, std::size_t{70000});
  }
}

}  // namespace
}  // namespace trs2ari
