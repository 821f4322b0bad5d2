/*
 * Drives the checker with hand-written tables, so that both its yes and its no are pinned down
 * without running the converter. The tables go from narrow to wide: ARI text alone, then an input
 * paired with a made-up outcome, then the way back to the plain format, then whole checks against
 * a converter that answers from a table. The last test feeds the case files on disk through the
 * same outcome check. An accepted row demands an empty answer, while a rejected one demands a
 * fragment of the reason, so a row cannot pass by being refused for some other fault. Tests share
 * only constants and small builders, so they can run in any order.
 */
#include "ari_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace ari_checker {
namespace {

using namespace std::string_literals;

// The declarations follow the first occurrence of each symbol, reading the rules left to right: hd
// and zip in the first rule, tl in the second, cons in the third. Several tests compare against
// this text exactly, and one cuts the last rule off its end, so a change here must be carried over
// to the plain texts and that row.
const std::string kZipAri =
    "; renamed \":\" to cons\n(format TRS)\n(fun hd 1)\n(fun zip 2)\n(fun tl 1)\n(fun cons 2)\n"
    "(rule (hd (zip xs ys)) (hd xs))\n(rule (tl (zip xs ys)) (zip ys (tl xs)))\n"
    "(rule (hd (cons x xs)) x)\n(rule (tl (cons x xs)) xs)\n";

// A term of `levels` levels: f(f(...f(a)...)) in ARI.
std::string Nested(int levels) {
  // The constant itself is the first level, so the loop adds one application fewer than `levels`:
  // Nested(1) is a, and Nested(3) is (f (f a)). This lets 1000 and 1001 name the two sides of the
  // depth limit exactly.
  std::string term = "a";
  for (int i = 1; i < levels; ++i) term = "(f " + term + ")";
  return term;
}

// Guards against a checker that is too strict: each row is legal for a reason that a simple reader
// could miss.
TEST(AriChecker, AcceptsWellFormedAri) {
  // Bars are right only where a name cannot stand bare: |0| and |2x| start with a digit, and |fun|
  // is a reserved word. |2x| is not declared and so is a variable, which shows that the
  // declarations, not the quoting, tell symbols from variables. The deep row has both sides at
  // exactly 1000 levels, the most that is allowed.
  const std::pair<const char*, std::string> rows[] = {
      {"no rules", "(format TRS)\n"},
      {"a renamed constructor", kZipAri},
      {"quoted names, a quoted variable among them",
       "(format TRS)\n(fun |0| 0)\n(fun f 2)\n(fun |fun| 0)\n(rule (f |2x| |0|) |2x|)\n"
       "(rule |fun| (f |0| |fun|))\n"},
      {"a renamed variable and escaped originals",
       "; renamed \"x:y\" to x_y\n; renamed \"\\x09\\x22\\x5c\\xff\" to s_\n(format TRS)\n"
       "(fun f 2)\n(fun s_ 0)\n(rule (f x_y s_) x_y)\n(rule s_ s_)\n"},
      {"symbol characters in bare names",
       "(format TRS)\n(fun a~!@$%^&*_-+=<>.?/ 1)\n(rule (a~!@$%^&*_-+=<>.?/ Z9) Z9)\n"},
      {"terms 1000 levels deep",
       "(format TRS)\n(fun f 1)\n(fun a 0)\n(rule " + Nested(1000) + " " + Nested(1000) + ")\n"},
  };
  // The trace adds the row's name to a failure message, since all rows fail at the same assertion.
  for (const auto& [what, ari] : rows) {
    SCOPED_TRACE(what);
    EXPECT_EQ(CheckAri(ari), "");
  }
}

// A row of malformed text. The fragment must be particular enough to single out the intended
// fault, and never empty, because an empty fragment is found in every string.
struct Text {
  const char* what;
  std::string ari;
  const char* fault;  // part of the reason the checker must give
};

// Guards against a checker that is too lax, with one intended fault a row.
TEST(AriChecker, RejectsMalformedAri) {
  // A well-formed beginning with one symbol of arity 1 and one constant. Rows append to it, so
  // what they append, or a renaming put before it, is the only thing that can be wrong.
  const std::string head = "(format TRS)\n(fun f 1)\n(fun a 0)\n";
  // Some rows differ from a legal text by a single detail. The escape \x3a is refused because that
  // byte is a colon, which is printable and must be written as itself, while \xFF is refused only
  // for its capitals, as \xff is accepted above. Nested(1001) goes one level past the depth
  // accepted above, so the two tests together fix the limit.
  const Text rows[] = {
      {"nothing", "", "line feed"},
      {"no (format TRS)", "(fun a 0)\n(rule a a)\n", "(format TRS)"},
      {"(format TRS) twice", "(format TRS)\n(format TRS)\n", "neither"},
      {"a renaming after (format TRS)", "(format TRS)\n; renamed \":\" to cons\n", "neither"},
      {"no line feed at the end", head + "(rule (f a) a)", "line feed"},
      {"an empty line", head + "\n(rule (f a) a)\n", "neither"},
      {"an undeclared name applied", head + "(rule (g a) a)\n", "undeclared name g"},
      {"a symbol declared twice", head + "(fun f 2)\n(rule (f a) a)\n", "declared twice"},
      {"a use with another arity", head + "(rule (f a a) a)\n", "used with 2"},
      {"a symbol of arity 1 as a constant", head + "(rule (f f) a)\n", "used with 0"},
      {"an application to nothing", head + "(rule (a) a)\n", "no argument"},
      {"a name that does not start with a letter", head + "(fun 2x 0)\n", "no legal bare"},
      {"a reserved word bare", head + "(fun let 0)\n", "no legal bare"},
      {"a bar inside a bare name", head + "(fun a|b 0)\n", "no legal bare"},
      {"a quoted name that can stand bare", head + "(fun |b| 0)\n", "can stand bare"},
      {"a colon in a quoted name", head + "(fun |a:b| 0)\n", "no reader takes"},
      {"the empty quoted name", head + "(fun || 0)\n", "no reader takes"},
      {"a quoted name not closed", head + "(fun |ab 0)\n", "not closed"},
      {"an arity with a leading zero", "(format TRS)\n(fun f 01)\n", "arity expected"},
      {"a declaration after a rule", head + "(rule (f a) a)\n(fun g 0)\n", "after the rules"},
      {"two blanks", head + "(rule (f  a) a)\n", "name expected"},
      {"a blank after (", head + "(rule ( f a) a)\n", "name expected"},
      {"a parenthesis too many", head + "(rule (f a) a))\n", "after the end"},
      {"a parenthesis too few", head + "(rule (f a) (f a)\n", "expected"},
      {"a variable as left-hand side", head + "(rule x (f x))\n", "left-hand side is a variable"},
      {"a right-hand-side variable not on the left", head + "(rule (f x) y)\n", "variable y"},
      {"a new name that cannot stand bare", "; renamed \":\" to |c|\n(format TRS)\n", "stand bare"},
      {"a new name never used", "; renamed \":\" to cons\n" + head + "(rule (f a) a)\n",
       "uses the new name cons"},
      {"a new name of two names",
       "; renamed \":\" to c\n; renamed \"\" to c\n(format TRS)\n(fun c 0)\n(rule c c)\n",
       "two names"},
      {"a name renamed twice",
       "; renamed \":\" to c\n; renamed \":\" to d\n(format TRS)\n(fun c 0)\n(fun d 0)\n"
       "(rule c d)\n",
       "renamed twice"},
      {"a renamed name that has a spelling",
       "; renamed \"0\" to s0\n(format TRS)\n(fun s0 0)\n"
       "(rule s0 s0)\n",
       "has a spelling"},
      {"a renamed name the plain format cannot hold",
       "; renamed \"a b\" to a_b\n(format TRS)\n(fun a_b 0)\n(rule a_b a_b)\n",
       "no name the plain format can hold"},
      {"an escape of a byte that stands for itself",
       "; renamed \"a\\x3a\" to a_\n(format TRS)\n(fun a_ 0)\n(rule a_ a_)\n", "stands for itself"},
      {"an escape in capitals",
       "; renamed \"\\xFF\" to s_\n(format TRS)\n(fun s_ 0)\n(rule s_ s_)\n", "lower-case"},
      {"a byte unescaped", "; renamed \"\t\" to s_\n(format TRS)\n(fun s_ 0)\n(rule s_ s_)\n",
       "unescaped"},
      {"another comment", "; made by hand\n(format TRS)\n", "; renamed \\\"\" expected"},
      {"terms 1001 levels deep",
       "(format TRS)\n(fun f 1)\n(fun a 0)\n(rule " + Nested(1001) + " a)\n", "deeper than 1000"},
  };
  for (const Text& row : rows) {
    SCOPED_TRACE(row.what);
    std::string fault = CheckAri(row.ari);
    // An empty answer holds none of the fragments, so this one check catches both a malformed text
    // that was let through and one refused for the wrong reason. The full answer is printed to
    // show which.
    EXPECT_NE(fault.find(row.fault), std::string::npos) << fault;
  }
}

// Leaves the place at 0:0 and the words empty, as an accepted outcome has no fault to report.
Outcome Accepted(std::string ari) {
  Outcome outcome;
  outcome.accepted = true;
  outcome.ari = std::move(ari);
  return outcome;
}

// Leaves `accepted` at its default of false. Lines and columns count from 1, so a row that passes
// column 0 does so to name a place outside the input.
Outcome Rejected(std::int64_t line, std::int64_t column, std::string what) {
  Outcome outcome;
  outcome.line = line;
  outcome.column = column;
  outcome.what = std::move(what);
  return outcome;
}

// One input with an outcome claimed for it. The outcome need not be what the converter would give;
// most rows with a fragment claim something false on purpose.
struct AgainstInput {
  const char* what;
  std::string input;
  Outcome outcome;
  const char* fault;  // nullptr where the outcome fits the input
};

TEST(AriChecker, HoldsTheOutcomeAgainstTheInput) {
  // The plain text that kZipAri is the right conversion of: same rules, same order, with the
  // constructor ":" renamed to cons.
  const std::string zip =
      "(VAR xs ys x)\n(RULES\nhd(zip(xs,ys)) -> hd(xs)\ntl(zip(xs,ys)) -> zip(ys,tl(xs))\n"
      "hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n";
  // The smallest system with a variable, well-formed, so that claiming another rule for it or
  // rejecting it must be refused.
  const std::string small = "(VAR x)\n(RULES f(x) -> x)\n";
  const std::string small_ari = "(format TRS)\n(fun f 1)\n(rule (f x) x)\n";
  // Places can be checked by counting. In "(RULES x -> a)" the x is at column 8, after the seven
  // characters of "(RULES ". In "(RULES f(a,) -> (a))" the empty name is first a constant, placed
  // at the ")" in column 12, then applied to a, placed at the "(" in column 17, hence 1 argument
  // against 0. For new names, cons1 is right where cons is already a symbol, but cons01 is not, as
  // its number has a leading zero. Changing the spacing of an input moves the places its row
  // expects.
  const AgainstInput rows[] = {
      {"a system with a renamed constructor", zip, Accepted(kZipAri), nullptr},
      {"comments, sections in any order, the arrow run into a term, empty names",
       "(COMMENT (by (hand)) f(x)) (RULES f(x)->g(x,) g(,x) -> x) (VAR x) (RULES\n)",
       Accepted("; renamed \"\" to empty\n(format TRS)\n(fun f 1)\n(fun g 2)\n(fun empty 0)\n"
                "(rule (f x) (g x empty))\n(rule (g empty x) x)\n"),
       nullptr},
      {"a quoted name and a renamed variable", "(VAR a:b)\n(RULES 0(a:b) -> a:b)",
       Accepted("; renamed \"a:b\" to a_b\n(format TRS)\n(fun |0| 1)\n(rule (|0| a_b) a_b)\n"),
       nullptr},
      {"a new name kept apart with a number", "(RULES cons -> :)",
       Accepted("; renamed \":\" to cons1\n(format TRS)\n(fun cons 0)\n(fun cons1 0)\n"
                "(rule cons cons1)\n"),
       nullptr},
      {"a new name that another name is written as", "(RULES cons -> :)",
       Accepted("; renamed \":\" to cons\n(format TRS)\n(fun cons 0)\n(rule cons cons)\n"),
       "how another name"},
      {"a new name not made from the original", "(RULES a -> :)",
       Accepted("; renamed \":\" to colon\n(format TRS)\n(fun a 0)\n(fun colon 0)\n"
                "(rule a colon)\n"),
       "is not cons"},
      {"a new name with a number of a leading zero", "(RULES a -> :)",
       Accepted("; renamed \":\" to cons01\n(format TRS)\n(fun a 0)\n(fun cons01 0)\n"
                "(rule a cons01)\n"),
       "is not cons"},
      {"renamings out of order", "(RULES :(a) -> f(\t))",
       Accepted("; renamed \"\\x09\" to s_\n; renamed \":\" to cons\n(format TRS)\n"
                "(fun cons 1)\n(fun a 0)\n(fun f 1)\n(fun s_ 0)\n(rule (cons a) (f s_))\n"),
       "renaming 1"},
      {"a name without a spelling not renamed", "(RULES :(a) -> a)",
       Accepted("(format TRS)\n(fun a 0)\n(rule a a)\n"), "not renamed"},
      {"a rule left out", zip,
       Accepted(
           kZipAri.substr(0, kZipAri.size() - std::string("(rule (tl (cons x xs)) xs)\n").size())),
       "3 ARI rules"},
      {"declarations out of order", "(RULES f(a) -> a)",
       Accepted("(format TRS)\n(fun a 0)\n(fun f 1)\n(rule (f a) a)\n"), "declaration 1"},
      {"another rule", small, Accepted("(format TRS)\n(fun f 1)\n(rule (f x) (f x))\n"),
       "not the input's"},
      {"an accepted input that is no system", "(RULES x)", Accepted("(format TRS)\n"),
       "is accepted"},
      {"an accepted system of a variable applied", "(VAR x)(RULES f(x()) -> a)",
       Accepted("(format TRS)\n(fun f 1)\n(fun a 0)\n(rule (f x) a)\n"), "is accepted"},
      {"an accepted term of 1001 levels",
       "(RULES " +
           [] {
             // Counts levels as Nested does, but in the plain format's f(a) form: 1000
             // applications around a make 1001 levels. The ARI paired with it holds no rules, yet
             // the expected fragment is about depth, so the fault must be found in the input
             // before the rules are compared.
             std::string term = "a";
             for (int i = 1; i < 1001; ++i) term = "f(" + term + ")";
             return term;
           }() +
           " -> a)",
       Accepted("(format TRS)\n"), "nest deeper than 1000"},
      {"a well-formed system rejected", small, Rejected(1, 1, "the left-hand side is a variable"),
       "well-formed system is rejected"},
      {"a rejection at its place", "(VAR x)\n(RULES x -> a)\n",
       Rejected(2, 8, "the left-hand side is a variable"), nullptr},
      {"a syntax fault naming its token", "(RULES\nf(a ~\"\\\x7f) -> a\n)\n",
       Rejected(2, 5, "expected \",\" or \")\", found \"~\\\"\\\\\\x7f\""), nullptr},
      {"a long token cut", "(" + std::string(50, 'n'),
       Rejected(1, 2, "expected VAR, RULES or COMMENT, found \"" + std::string(40, 'n') + "...\""),
       nullptr},
      {"two arities", "(RULES\nf -> g\nh(a) -> h(a,b)\n)\n",
       Rejected(3, 9, "symbol h has 2 arguments here but 1 at 3:1"), nullptr},
      {"a renamed variable applied", "(VAR x:y)\n(RULES f(x:y) -> x:y(a))",
       Rejected(2, 18, "variable \"x:y\" is applied to arguments"), nullptr},
      {"the end of the input", "(RULES\n)\n(RULES",
       Rejected(3, 7, "expected a term, found the end"), nullptr},
      {"no rules", "(VAR x)\n  \n", Rejected(3, 1, "the input holds no (RULES ...) section"),
       nullptr},
      {"a place past the last line", "(RULES a)\n", Rejected(3, 1, "expected \"->\", found \")\""),
       "outside the input"},
      {"a place past the end of its line", "(RULES a)\n",
       Rejected(1, 11, "expected \"->\", found \")\""), "outside the input"},
      {"column 0", "(RULES a)\n", Rejected(1, 0, "expected \"->\", found \")\""),
       "outside the input"},
      {"a fault without words", "(RULES a)\n", Rejected(1, 9, ""), "without words"},
      {"a fault of two lines", "(RULES a)\n", Rejected(1, 9, "expected \"->\",\nfound \")\""),
       "more than one line"},
      {"a fault holding a byte not shown", "(RULES a\t)\n",
       Rejected(1, 8, "expected \"->\", found \"\t\""), "not shown"},
      {"a fault naming another token", "(RULES a)\n",
       Rejected(1, 9, "expected \"->\", found \"a\""), "does not name the token \")\""},
      {"the end named inside the input", "(RULES a)\n",
       Rejected(1, 9, "expected \"->\", found the end"), "not placed at the end"},
      {"an open comment not at the end", "(COMMENT (a)",
       Rejected(1, 1, "the comment is not closed"), "not placed at the end"},
      {"a fault of no kind the manual lists", "(RULES a)\n", Rejected(1, 9, "bad input"),
       "none that the manual lists"},
      {"one count twice", "(RULES\nf -> g\nh(a) -> h(a,b)\n)\n",
       Rejected(3, 9, "symbol h has 1 argument here but 1 at 3:1"), "one count twice"},
      {"\"1 arguments\"", "(RULES\nf -> g\nh(a) -> h(a,b)\n)\n",
       Rejected(3, 9, "symbol h has 1 arguments here but 2 at 3:1"), "two counts"},
      {"a first use outside the input", "(RULES\nf -> g\nh(a) -> h(a,b)\n)\n",
       Rejected(3, 9, "symbol h has 2 arguments here but 1 at 9:1"), "first use"},
      {"another symbol than the one at the place", "(RULES\nf -> g\nh(a) -> h(a,b)\n)\n",
       Rejected(3, 9, "symbol |2h| has 2 arguments here but 1 at 3:1"), "does not name h"},
      {"a first use placed at another symbol", "(RULES\nf -> g\nh(a) -> h(a,b)\n)\n",
       Rejected(3, 9, "symbol h has 2 arguments here but 1 at 2:1"), "not of the symbol"},
      {"a name without a spelling shown as a token", "(RULES\n:(a) -> :(a,a)\n)",
       Rejected(2, 9, "symbol \":\" has 2 arguments here but 1 at 2:1"), nullptr},
      {"the empty name, placed before \"(\" and \")\"", "(RULES f(a,) -> (a))",
       Rejected(1, 17, "symbol \"\" has 1 argument here but 0 at 1:12"), nullptr},
      {"a variable at its place", "(VAR x y)\n(RULES f(x) -> y)",
       Rejected(2, 16, "variable y of the right-hand side is not in the left-hand side"), nullptr},
      {"another variable than the one at the place", "(VAR x y)\n(RULES f(x) -> y)",
       Rejected(2, 16, "variable x of the right-hand side is not in the left-hand side"),
       "does not name y"},
      {"a variable left-hand side placed at no name", "(VAR x)\n(RULES x -> a)\n",
       Rejected(2, 1, "the left-hand side is a variable"), "not placed at a name"},
      {"a syntax fault for an input without one", "(VAR x)\n(RULES x -> a)\n",
       Rejected(2, 8, "expected \"->\", found \"x\""), "but the input has none"},
      {"a first use that is not the first", "(RULES\nh(a) -> h(a)\nh(a) -> h(a,b)\n)",
       Rejected(3, 9, "symbol h has 2 arguments here but 1 at 3:1"),
       "first use of the symbol, at 2:1"},
      {"a variable fault at a variable not applied", "(VAR x)\n(RULES f(x) -> x(a))",
       Rejected(2, 10, "variable x is applied to arguments"), "no variable applied"},
      {"a right-hand-side fault at a variable on the left", "(VAR x y)\n(RULES f(x) -> y)",
       Rejected(2, 10, "variable x of the right-hand side is not in the left-hand side"),
       "no right-hand-side variable"},
      {"a left-hand-side fault at a right-hand side", "(VAR x)\n(RULES x -> x)",
       Rejected(2, 13, "the left-hand side is a variable"), "no left-hand side"},
      {"a fault placed where no term starts", "(VAR x)\n(RULES x -> a)",
       Rejected(2, 10, "the left-hand side is a variable"), "where no term starts"},
  };
  for (const AgainstInput& row : rows) {
    SCOPED_TRACE(row.what);
    std::string fault = CheckOutcome(row.input, row.outcome);
    // A null fragment asks for complete acceptance, not merely for the absence of a certain fault,
    // so any words from the checker fail the row.
    if (row.fault == nullptr) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(row.fault), std::string::npos) << fault;
    }
  }
}

// Compares whole texts, not fragments, because the result is fed to the converter again and must
// be exact down to the line feeds.
TEST(AriChecker, WritesTheAriBackInThePlainFormat) {
  // The renaming is not undone: cons stays cons, which is what lets the text convert without a
  // renaming line. In the third row |->| is not declared, so it becomes a variable listed under
  // VAR, while the declared VAR stays a symbol and is used as a term. The last row applies y to
  // nothing, which makes the text malformed and the result empty.
  const std::pair<std::string, std::string> rows[] = {
      {"(format TRS)\n", "(RULES\n)\n"},
      {kZipAri,
       "(VAR xs ys x)\n(RULES\nhd(zip(xs,ys)) -> hd(xs)\ntl(zip(xs,ys)) -> zip(ys,tl(xs))\n"
       "hd(cons(x,xs)) -> x\ntl(cons(x,xs)) -> xs\n)\n"},
      {"(format TRS)\n(fun |0| 1)\n(fun VAR 0)\n(rule (|0| |->|) (|0| VAR))\n(rule VAR VAR)\n",
       "(VAR ->)\n(RULES\n0(->) -> 0(VAR)\nVAR -> VAR\n)\n"},
      {"(format TRS)\n(fun x 0)\n(rule (y) x)\n", ""},  // not well formed
  };
  for (const auto& [ari, plain] : rows) {
    SCOPED_TRACE(ari);
    EXPECT_EQ(PlainFromAri(ari), plain);
  }
  // The renaming line does not contain "(format", so the first match is the header, and everything
  // from there on must be kept unchanged.
  EXPECT_EQ(WithoutRenamings(kZipAri), kZipAri.substr(kZipAri.find("(format")));
}

// A converter that answers from a table, the first answer for an input
// once and the second for every later call, as a program at fault might.
struct TableConverter {
  // Maps the exact text of an input to its first and its later answers. A difference of one blank
  // is a different key.
  std::map<std::string, std::pair<Outcome, Outcome>> answers;
  // Counts the calls for each input separately, so converting the written-back text does not use
  // up the first answer of the original.
  std::map<std::string, int> calls;

  Outcome operator()(std::string_view input) {
    // The map is keyed by std::string with the default ordering, which cannot look up a
    // string_view, so the key is built first.
    auto found = answers.find(std::string(input));
    // An input nobody planned for is rejected instead of throwing, so it shows up as a fault with
    // words the test can print.
    if (found == answers.end()) return Rejected(1, 1, "no answer in the table");
    // A count not yet in the map starts at 0, and the increment comes after the comparison, so the
    // first call sees 0 and takes the first answer, and the second and later calls take the other.
    return calls[std::string(input)]++ == 0 ? found->second.first : found->second.second;
  }
};

// Shows that the whole check notices a converter that changes its answer, and one whose output
// does not survive the way back.
TEST(AriChecker, ConvertsAgainAndBack) {
  const std::string input = "(VAR x)\n(RULES :(x) -> x)\n";
  const std::string ari =
      "; renamed \":\" to cons\n(format TRS)\n(fun cons 1)\n(rule (cons x) x)\n";
  // Must equal, byte for byte, what PlainFromAri makes of `ari`, since the table is searched by
  // the whole text. If the two drift apart, the converter answers "no answer in the table" and the
  // rows about the way back fail.
  const std::string back = "(VAR x)\n(RULES\ncons(x) -> x\n)\n";
  const Outcome bad = Rejected(1, 1, "the left-hand side is a variable");
  struct Row {
    const char* what;
    std::map<std::string, std::pair<Outcome, Outcome>> answers;
    const char* fault;
  };
  // The two rows on the second conversion give no answer for `back`, so their fault has to come
  // from comparing the first two outcomes. In the last row the way back returns the renaming line
  // as well, which is wrong because its input already says cons and has nothing to rename.
  const Row rows[] = {
      {"the same twice, and back again",
       {{input, {Accepted(ari), Accepted(ari)}},
        {back, {Accepted(std::string(WithoutRenamings(ari))), Accepted("")}}},
       nullptr},
      {"another text the second time",
       {{input, {Accepted(ari), Accepted(ari + "\n")}}},
       "second conversion"},
      {"rejected the second time", {{input, {Accepted(ari), bad}}}, "second conversion"},
      {"written back, rejected",
       {{input, {Accepted(ari), Accepted(ari)}}, {back, {bad, bad}}},
       "written back in the plain format is rejected"},
      {"written back, the renaming kept",
       {{input, {Accepted(ari), Accepted(ari)}}, {back, {Accepted(ari), Accepted(ari)}}},
       "converts to other ARI"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new table for each row, so the call counts start from nothing.
    TableConverter table{row.answers, {}};
    // A std::function copies the callable it is given. The reference wrapper makes it call this
    // very table, so the counts stay in one place however often the function is copied; the table
    // outlives the call.
    std::string fault = CheckInput(input, std::ref(table));
    if (row.fault == nullptr) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(row.fault), std::string::npos) << fault;
    }
  }
}

// Every hand-made end-to-end case of trs2ari is an outcome the program
// must give, so the checker has to accept each one.
TEST(AriChecker, AcceptsEveryEndToEndCase) {
  namespace fs = std::filesystem;
  // Binary mode keeps every byte as it is, which matters for inputs with odd bytes and for places
  // counted in them. The buffer iterator does not skip white space, and a file that cannot be
  // opened reads as an empty string.
  auto read = [](const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const fs::path dir = fs::path(STREAM2TRS_SOURCE_DIR) / "tests/trs2ari/cases";
  int checked = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    // Each case is found by its input, and the other files of the case are reached from that name.
    if (entry.path().extension() != ".in") continue;
    fs::path base = entry.path();
    // Without an argument this removes the extension, so a case x.in gives the base x.
    base.replace_extension();
    SCOPED_TRACE(base.string());
    Outcome outcome;
    fs::path err = base;
    // Appends to the name itself, giving x.err, where the / operator would have made a path below
    // x.
    err += ".err";
    // The presence of an .err file alone decides that a case is a rejection; an .out file beside
    // it would not be looked at.
    if (fs::exists(err)) {
      // trs2ari: LINE:COLUMN: WHAT
      std::string line = read(err);
      // "trs2ari: " is nine characters, so the search starts at the first digit of the line number
      // and passes over the colon after the program's name. For "trs2ari: 2:8: WHAT" this finds
      // position 10.
      std::size_t first = line.find(':', 9);
      // Only the first two colons after the prefix are separators. Later ones, as in "1 at 3:1",
      // stay part of the words.
      std::size_t second = line.find(':', first + 1);
      // In the example this takes one character from position 9, the "2", and the next line takes
      // the "8" at position 11. Text that is not a number makes stoll throw, which fails the test.
      outcome.line = std::stoll(line.substr(9, first - 9));
      outcome.column = std::stoll(line.substr(first + 1, second - first - 1));
      // Skips the colon and the blank, and leaves out the last character, so the file must end in
      // exactly one line feed: a second would stay in the words, and with none the last letter
      // would be lost.
      outcome.what = line.substr(second + 2, line.size() - second - 3);
    } else {
      fs::path out = base;
      out += ".out";
      // If the .out file is missing, the ARI is empty. An empty text is not well-formed, so the
      // case fails instead of passing unnoticed.
      outcome = Accepted(read(out));
    }
    // An expectation, not an assertion, so one bad case does not hide the cases after it.
    EXPECT_EQ(CheckOutcome(read(entry.path()), outcome), "");
    ++checked;
  }
  // Without this, a directory holding no .in files would let the test pass having checked nothing.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace ari_checker
