/*
 * Feeds small stream specifications, given as lists of text, through loading and checking, and
 * compares the findings, suggested names and printed forms with what is expected. Both the lines
 * and the checked result go into Explain, so each test keeps its lines to hand and checks reported
 * places against them. The tables of warnings go through ExpectWarnings, which has WarningsOf
 * flatten the findings into strings and then matches them in order, whole or around an elided
 * middle. Errors are dropped on that path, so a rejected specification can be tested for the
 * warnings it still gets. The tests share no mutable state and can run in any order.
 */
#include "findings/explain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checks/specification_check.h"
#include "findings/theorem_warnings.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

// The name `name` on the last line of `texts` is nearest to, among the
// others.
std::optional<std::string> Nearest(const std::vector<std::string>& texts, const std::string& name) {
  // The verdict is not looked at, so a specification can serve here whether or not the checks
  // accept it; the symbols and equations are what the search needs.
  const CheckedSpecification checked = LoadAndCheck(LinesOf(texts));
  const std::optional<int64_t> near = NearestName(name, checked.specification);
  if (!near) return std::nullopt;
  // Copied into a string that owns its characters, because `checked`, which holds the symbols,
  // ends with this function.
  return std::string(checked.specification.symbols.Name(*near).View());
}

TEST(Explain, DidYouMeanOneOrTwoEditsAway) {
  // `nothing` is used on the right but has no equation. That is what the row for "nothin" relies
  // on: the name is one insertion away and still must not be suggested.
  const std::vector<std::string> spec = {"tail(:(x,xs)) = xs", "inv(xs) = tail(xs)", "odds(xs) = xs",
                                         "zipper(xs) = xs", "unused(xs) = nothing(xs)"};
  struct Case {
    const char* name;
    // Empty when no name may be suggested; it compares directly with the result of Nearest.
    std::optional<std::string> nearest;
  };
  // For "tl", `tail` is two insertions away and `xs` two replacements, so that row fixes how a tie
  // is broken. A change to the order in which candidates are tried would show there.
  const std::vector<Case> cases = {
      {"tial", "tail"},   // neighbours swapped
      {"imv", "inv"},     // one replaced
      {"sx", "xs"},       // a predefined name
      {"tails", "tail"},  // one inserted
      {"ods", "odds"},    // one deleted
      {"zipr", "zipper"},  // two deleted
      {"tl", "xs"},       // the earliest of equally near ones
      {"nothin", std::nullopt},  // a symbol without an equation is no suggestion
      {"abcdef", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Nearest(spec, c.name), c.nearest) << c.name;
}

// Every place lies inside the lines, for specifications of every kind of
// fault.
TEST(Explain, EveryPlaceInsideTheLines) {
  // Several of these stop where more text is needed, so the natural place for the error is past
  // the last character. "f(xs) =" has 7 characters: column 7 passes, column 8 does not.
  const std::vector<std::vector<std::string>> specs = {
      {"f(xs) = g(h(xs)"}, {"f(xs) = :(x,:(y"}, {" "}, {"f(xs) ="}, {"f(xs) = xs))))"},
      {"f(xs) = xs", "g(xs) = f(xs,xs)"}, {std::string(255, 'a')}, {"f(x,x) = y"},
  };
  for (const std::vector<std::string>& texts : specs) {
    const InputLines lines = LinesOf(texts);
    const std::vector<Finding> findings = Explain(lines, LoadAndCheck(lines));
    // Without this, a specification that gave no findings would pass, as the loop below would have
    // nothing to check.
    EXPECT_FALSE(findings.empty()) << texts.front();
    for (const Finding& finding : findings) {
      // The two line checks are fatal because `finding.line - 1` indexes the entries below; going
      // on with a line of 0 or one past the count would read outside them.
      ASSERT_GE(finding.line, 1);
      ASSERT_LE(finding.line, lines.count) << finding.text;
      EXPECT_GE(finding.column, 1) << finding.text;
      EXPECT_LE(finding.column, lines.entries[finding.line - 1].Length()) << finding.text;
    }
  }
}

TEST(Explain, NothingOnASpecificationWithoutSlips) {
  // The two equations of `h` cover 0 and 1 between them, so no case is missing, though they name
  // their stream variable differently. Dropping either one would bring a warning about the other
  // constant.
  const InputLines lines = LinesOf({"f(:(x,xs)) = :(x,g(xs))", "g(xs) = f(xs)", "h(0,xs) = xs", "h(1,ys) = ys"});
  EXPECT_TRUE(Explain(lines, LoadAndCheck(lines)).empty());
}

// The warnings of one specification, each as "LINE:COLUMN: TEXT", with
// " [outside]" when the note of kOutsideTheResult follows it at its place.
std::vector<std::string> WarningsOf(const std::vector<std::string>& texts) {
  const InputLines lines = LinesOf(texts);
  const std::vector<Finding> findings = Explain(lines, LoadAndCheck(lines));
  std::vector<std::string> warnings;
  for (std::size_t k = 0; k < findings.size(); ++k) {
    const Finding& f = findings[k];
    // Errors and notes get no string of their own. A note counts through the look ahead from the
    // warning before it.
    if (f.severity != Finding::Severity::kWarning) continue;
    std::string text = std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + f.text;
    // The last finding has no successor, so the look ahead must stop before it.
    if (k + 1 < findings.size()) {
      const Finding& next = findings[k + 1];
      // Text and place must both agree, and the note must come directly after its warning. A note
      // with other text, or one placed elsewhere, leaves the warning unmarked, just as if no note
      // were there.
      if (next.severity == Finding::Severity::kNote && next.text == kOutsideTheResult && next.line == f.line &&
          next.column == f.column) {
        text += " [outside]";
      }
    }
    warnings.push_back(text);
  }
  return warnings;
}

// One specification with the warnings expected of it, in the order Explain gives them. An empty
// list demands that there be no warnings, but says nothing about errors.
struct WarningRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> warnings;  // a trailing "..." stands for the rest of the text
};

void ExpectWarnings(const std::vector<WarningRow>& rows) {
  for (const WarningRow& row : rows) {
    // Adds the row's description to each failure below, since all rows of a table run inside one
    // test.
    SCOPED_TRACE(row.what);
    const std::vector<std::string> got = WarningsOf(row.lines);
    // Fatal, because the loop below indexes both lists with the same k. It leaves this function,
    // so the rows after a wrong count are not run; the first warning is printed as a hint.
    ASSERT_EQ(got.size(), row.warnings.size()) << (got.empty() ? "" : got.front());
    for (std::size_t k = 0; k < got.size(); ++k) {
      const std::string& want = row.warnings[k];
      // The dots may also stand in the middle. In `"ys"... [outside]` the text before them must
      // match from the start and " [outside]" must match at the end, with anything between. When
      // nothing follows the dots the end is left open, and with it whether the mark is there.
      const std::size_t dots = want.find("...");
      if (dots == std::string::npos) {
        EXPECT_EQ(got[k], want);
      } else {
        // If the warning is shorter than `dots`, substr yields what there is, and the comparison
        // fails instead of reading past the end.
        EXPECT_EQ(got[k].substr(0, dots), want.substr(0, dots)) << got[k];
        EXPECT_TRUE(got[k].ends_with(want.substr(dots + 3))) << got[k];
      }
    }
  }
}

TEST(Explain, AnEquationForAPredefinedSymbolIsOutsideTheResult) {
  // One equation can earn two warnings: "y = ones" is warned of at column 1 for its root and at
  // column 5 for its stream right-hand side, while "z = z", data on both sides, gets the first
  // alone. In the last row `f` has no equation, yet the warning about the root is still expected,
  // unlike the missing cases and sorts tested further down.
  ExpectWarnings({
      {"a stream variable", {"zs = :(0,zs)"},
       {"1:1: an equation for the stream variable \"zs\", which is no function of the specification: in the "
        "printed rules hd(zs) and tl(zs) match the head and the tail of every stream, so they overlap every "
        "other rule [outside]"}},
      {"each stream variable by its name", {"ys = ys"},
       {"1:1: an equation for the stream variable \"ys\"... [outside]"}},
      {"a data variable, whose right-hand side is a stream too", {"y = ones", "ones = :(1,ones)"},
       {"1:1: an equation for the data variable \"y\", which is no function of the specification: in the printed "
        "rules, which have no sorts, hd(y) and tl(y) match the head and the tail of every term, so they overlap "
        "every other rule [outside]",
        "1:5: the right-hand side is a stream, but the left-hand side \"y\" is data, so the equation "
        "makes a data value a stream [outside]"}},
      {"a data variable with a data right-hand side", {"z = z"},
       {"1:1: an equation for the data variable \"z\"... [outside]"}},
      {"a data constant", {"0 = 1"},
       {"1:1: an equation for the data constant \"0\", which is no function of the specification [outside]"}},
      {"the constructor", {":(x,xs) = xs"},
       {"1:1: an equation for the stream constructor \":\", which is no function of the specification: its "
        "printed rules overlap the constructor's own, hd(:(x,xs)) -> x and tl(:(x,xs)) -> xs [outside]"}},
      {"the constructor with a stream head", {":(xs,ys) = xs"},
       {"1:1: an equation for the stream constructor \":\"... [outside]",
        "1:3: argument 1 of \":\" is data, the head, but \"xs\" is a stream [outside]"}},
      {"the root is warned of in a rejected specification too", {"zs = f(zs)"},
       {"1:1: an equation for the stream variable \"zs\"... [outside]"}},
  });
}

// Named hd or tl, a function's rules overlap those of the observations when
// its one argument is not a constant; otherwise only the name is shared,
// which puts nothing outside the result.
TEST(Explain, AFunctionNamedLikeAnObservation) {
  // What decides is the argument: a variable or pattern gives the mark, while 0 and 1, or no
  // argument at all, give a warning without it. The two equations for hd(0) and hd(1) share one
  // warning, at the first. Names are compared whole and with their case, so `head`, `Hd` and `hdx`
  // give nothing.
  ExpectWarnings({
      {"hd of a stream", {"hd(xs) = xs"},
       {"1:1: a function of your own named \"hd\", with a stream argument: the printed rules observe hd(hd(xs)) "
        "and tl(hd(xs)), and hd(xs) there also reads as the head of xs, so its rules overlap those of the "
        "observations, such as hd(:(x,xs)) -> x [outside]"}},
      {"tl of a pattern, written as its tail", {"tl(:(y,ys)) = ys"},
       {"1:1: a function of your own named \"tl\", with a stream argument: the printed rules observe hd(tl(ys)) "
        "and tl(tl(ys)), and tl(ys) there also reads as the tail of ys, so its rules overlap those of the "
        "observations, such as tl(:(x,xs)) -> xs [outside]"}},
      {"hd of a data variable", {"hd(x) = :(x,hd(x))"},
       {"1:1: a function of your own named \"hd\", with a data argument: the printed rules observe hd(hd(x)) and "
        "tl(hd(x)), and, as they have no sorts, hd(x) there also reads as the head of whatever x stands for, so "
        "its rules overlap those of the observations, such as hd(:(x,xs)) -> x [outside]"}},
      {"hd of 0 and 1, warned of once", {"hd(0) = :(0,hd(1))", "hd(1) = :(1,hd(0))"},
       {"1:1: a function of your own named \"hd\", with a data argument: the printed system writes it as it "
        "writes the observation hd, with one argument, as in hd(hd(0)); as it takes only 0 and 1, the name "
        "makes no rules overlap, but it stands for two things"}},
      {"tl without arguments", {"tl = :(0,tl)"},
       {"1:1: a function of your own named \"tl\", without arguments: the printed system then holds two symbols "
        "named tl, this one and the observation tl of one argument, as in tl(tl); they are told apart by their "
        "numbers of arguments, so the name makes no rules overlap, but a reader that takes one symbol for each "
        "name, as trs2ari does, rejects the system"}},
      {"hd with two arguments", {"hd(x,xs) = :(x,hd(x,xs))"},
       {"1:1: a function of your own named \"hd\", with 2 arguments: the printed system then holds two symbols "
        "named hd, this one and the observation hd of one argument, as in hd(hd(x,xs)); they are told apart..."}},
      {"other names are no observations", {"head(xs) = xs", "Hd(xs) = xs", "hdx(xs) = xs"}, {}},
  });
}

TEST(Explain, ADataValueWithoutAnEquation) {
  // The common end of these warnings, with the mark included, so each row spells out just the
  // place and the missing left-hand side.
  const std::string stuck = ": no rule applies to its head or its tail, so that stream is not defined [outside]";
  // The place is the constant whose counterpart is missing: in "f(x,0)" the 0 is at column 5, and
  // f(x,1) is reported. With f(0,1) and f(1,1) both first arguments lack 0, so the two cases fold
  // into one warning for f(x,0). The last row has the left-hand side of the first, but is rejected
  // and so expects nothing.
  ExpectWarnings({
      {"0 alone in the second argument", {"f(x,0) = :(x,f(x,0))"}, {"1:5: no equation for \"f(x,1)\"" + stuck}},
      {"1 alone after a pattern", {"f(:(x,xs),1) = xs"}, {"1:11: no equation for \"f(xs,0)\"" + stuck}},
      {"a constant in the second argument of one of two", {"f(0,0) = :(0,f(0,0))", "f(1,y) = :(y,f(1,y))"},
       {"1:5: no equation for \"f(0,1)\"" + stuck}},
      {"each equation missing its own case", {"f(0,1) = :(0,f(0,1))", "f(1,0) = :(1,f(1,0))"},
       {"1:5: no equation for \"f(0,0)\"" + stuck, "2:5: no equation for \"f(1,1)\"" + stuck}},
      {"the same constant in both, one case for either first argument",
       {"f(0,1) = :(0,f(0,1))", "f(1,1) = :(1,f(1,1))"}, {"1:5: no equation for \"f(x,0)\"" + stuck}},
      {"every case covered", {"f(0,x) = :(x,f(1,x))", "f(1,y) = :(y,f(0,y))", "g(x,y) = :(x,g(y,x))"}, {}},
      {"no case warned of in a rejected specification", {"f(x,0) = :(x,g)"}, {}},
  });
}

// The sort check reads a stream first and a data second argument as two
// data, takes the data positions of a symbol from its last equation, and
// lets an equation for ":" change what ":" takes; the roots of the two
// sides it compares with nothing.
TEST(Explain, AnArgumentOrARightHandSideOfTheOtherSort) {
  ExpectWarnings({
      {"a data right-hand side of a stream", {"ones = 1"},
       {"1:8: the right-hand side \"1\" is data, but the left-hand side is a stream, so the printed rules take "
        "the head and the tail of data, which has neither [outside]"}},
      {"a data variable as the right-hand side", {"f(:(x,xs)) = x"},
       {"1:14: the right-hand side \"x\" is data, but the left-hand side is a stream... [outside]"}},
      {"data where a stream first argument is taken", {"f(xs,x) = :(x,xs)", "g = f(0,1)"},
       {"2:7: argument 1 of \"f\" is a stream, as the left-hand side of \"f\" says, but \"0\" is data [outside]"}},
      {"every such argument, in preorder", {"f(xs,x) = :(x,f(1,0))"},
       {"1:17: argument 1 of \"f\" is a stream, as the left-hand side of \"f\" says, but \"1\" is data [outside]"}},
      {"two equations that disagree on the sort of an argument",
       {"f(0,x) = :(x,f(1,ones))", "f(1,xs) = xs", "ones = :(1,ones)"},
       {"2:5: argument 2 of \"f\" is a stream here, but data in its equation on line 1, so the equations of \"f\" "
        "do not agree on the sort of this argument [outside]"}},
      {"a data tail that an equation for \":\" lets through", {":(x,y) = :(x,y)"},
       {"1:1: an equation for the stream constructor \":\"... [outside]",
        "1:5: argument 2 of \":\" is a stream, the tail, but \"y\" is data [outside]",
        "1:14: argument 2 of \":\" is a stream, the tail, but \"y\" is data [outside]"}},
      {"no sort warned of in a rejected specification", {"ones = 1", "f(x) = :(x,xs)"}, {}},
  });
}

// The source name is printed as given, "-" included. Line and column differ in the first and last
// case (3 and 7, 2 and 4), so swapping them would be noticed.
TEST(FindingLine, TheFormOfCompilers) {
  EXPECT_EQ(FindingLine("-", Finding{Finding::Severity::kError, 3, 7, "syntax error"}), "-:3:7: error: syntax error");
  EXPECT_EQ(FindingLine("s.spec", Finding{Finding::Severity::kWarning, 1, 1, "w"}), "s.spec:1:1: warning: w");
  EXPECT_EQ(FindingLine("s.spec", Finding{Finding::Severity::kNote, 2, 4, "n"}), "s.spec:2:4: note: n");
}

}  // namespace
}  // namespace stream2trs
