/*
 * Holds CheckRun and CheckAgainstInput to tables of hand-made runs, and then to the case and
 * example files on disk. A row gives the bytes written, a stop line or nothing, and for
 * CheckAgainstInput also the input; an empty answer from the checker means the run is accepted.
 * The first two tests judge output alone, the later ones hold an outcome against the lines that
 * led to it. Small builders make input lines and the rule lines that match them, so that a row can
 * sit exactly on a limit, above all 91 user names accepted and the 92nd refused. The tests share
 * constants but no changing state, so they can run in any order.
 */
#include "run_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace run_checker {
namespace {

using namespace std::string_literals;

// The name CheckRun is told the program ran under. The stop lines written out in the accepted rows
// start with the same text, and the last test puts it in place of "{program}", so these have to
// change together.
constexpr char kName[] = "stream2trs";

// Two equations, for f and g, give two rule pairs. With two header lines, the fixed pair and the
// closing parenthesis that makes nine lines, which is 2n + 5 for n = 2.
const std::string kPatternAndCallSystem =
    "(VAR xs x)\n(RULES\n"
    "hd(f(xs)) -> hd(xs)\ntl(f(xs)) -> g(tl(xs))\n"
    "hd(g(xs)) -> hd(f(xs))\ntl(g(xs)) -> tl(f(xs))\n"
    "hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n";
// The fixed tail of a system: the rule pair of the constructor and the closing parenthesis. These
// three lines and the two header lines are the 5 in the 2n + 5 lines the checker counts.
const std::string kFixedEnd = "hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n";

// A system of one equation with the given two rule lines.
std::string OneEquation(const std::string& header, const std::string& head,
                        const std::string& tail) {
  // The result has seven lines, 2n + 5 for n = 1, so a fault planted in the header or in a rule
  // line is not hidden behind a wrong line count. The header comes without its line feed, and so
  // do the two rules.
  return header + "\n(RULES\n" + head + "\n" + tail + "\n" + kFixedEnd;
}

// A run that CheckRun must accept. An empty `stop` stands for a normal end, which is not the same
// as a stop line of no characters.
struct Accepted {
  const char* what;
  std::string out;
  std::optional<std::string> stop;
};

TEST(RunChecker, AcceptsEveryKindOfRunTheProgramMayProduce) {
  // Rows with a NUL byte carry the s suffix. Without it the literal would become a string through
  // a plain character pointer and end at the NUL, so the row would test a shorter text than the
  // one written here.
  const Accepted rows[] = {
      {"a cons pattern observed through its tail, and a call", kPatternAndCallSystem, {}},
      {"empty system", "(VAR xs x)\n(RULES\n" + kFixedEnd, {}},
      {"pattern heads declared but unused",
       OneEquation("(VAR xs ys zs x y z)", "hd(h(x,ys)) -> x", "tl(h(x,ys)) -> h(x,tl(ys))"), {}},
      {"names of odd bytes",
       OneEquation("(VAR xs x)", "hd(\t\xff\0(xs)) -> hd(\x80(tl(xs)))"s,
                   "tl(\t\xff\0(xs)) -> tl(\x80(tl(xs)))"s), {}},
      {"empty-named constant as a whole right side",
       OneEquation("(VAR xs x)", "hd() -> 0", "tl() -> "), {}},
      {"user symbols named hd and tl",
       OneEquation("(VAR xs x)", "hd(hd(xs)) -> hd(tl(xs))", "tl(hd(xs)) -> tl(tl(xs))"), {}},
      {"left side rooted at a variable", OneEquation("(VAR xs x)", "hd(xs) -> 0", "tl(xs) -> xs"),
       {}},
      {"left side rooted at the constructor",
       OneEquation("(VAR xs x y)", "hd(:(x,y)) -> x", "tl(:(x,y)) -> :(x,y)"), {}},
      {"syntax error", "syntax error\n", {}},
      {"definition fault", "equations for symbol f not exhaustive\n", {}},
      {"too many equations, twice", "too many equations for symbol f\ntoo many equations for symbol f\n",
       {}},
      {"two definition faults of one symbol",
       "too many equations for symbol f\nwrong equations for symbol f\n", {}},
      {"definition fault of the empty name", "no equation for symbol \n", {}},
      {"wrong rule for a NUL name", "wrong rule for \0\n"s, {}},
      {"both variable faults",
       "variable in rhs not occurring in lhs\nvariable occurring more than once in lhs\n", {}},
      {"wrong rule for a predefined root", "wrong rule for :\n", {}},
      {"wrong rule for the empty name", "wrong rule for \n", {}},
      {"range stop", "", "stream2trs: value out of range (error #300 at 4a3f)\n"},
      {"end of input", "", "stream2trs: attempt to read past end of Input (error #454 at 1)\n"},
      {"write stop after lines",
       "(VAR xs x)\n", "stream2trs: error when writing to Output (Bad file) (error #466 at 0)\n"},
  };
  for (const Accepted& row : rows) {
    SCOPED_TRACE(row.what);
    // Comparing with the empty string, rather than asking whether the answer is empty, makes a
    // failure print the checker's reason.
    EXPECT_EQ(CheckRun(row.out, row.stop, kName), "");
  }
}

// A run that CheckRun must refuse, and for the right reason. `fault` must not be empty: an empty
// text is found in any answer, even in the empty one that means accepted.
struct Rejected {
  const char* what;
  std::string out;
  std::optional<std::string> stop;
  const char* fault;  // part of the reason the checker must give
};

TEST(RunChecker, RejectsRunsThatBreakTheOutputLanguage) {
  const std::string header = "(VAR xs x)";
  // A row should break one rule and keep those that might be reported before it. The row for the
  // fixed rules, for example, drops the tl rule but adds a second ")", so it still has five lines,
  // 2n + 5 for n = 0, and gets past the line count. The even count is made the other way, by
  // adding a tenth line to a sound system of nine.
  const Rejected rows[] = {
      {"no output at all", "", {}, "wrote nothing"},
      {"unfinished last line", "syntax error", {}, "ends inside a line"},
      {"unknown diagnostic", "syntax error!\n", {}, "unknown diagnostic"},
      {"three diagnostics", "syntax error\ntype error\ntype error\n", {}, "more than two"},
      {"diagnostics in the wrong order",
       "variable occurring more than once in lhs\nvariable in rhs not occurring in lhs\n", {},
       "cannot come together"},
      {"pair for two symbols", "too many equations for symbol f\nwrong equations for symbol g\n",
       {}, "cannot come together"},
      {"definition fault of a predefined name", "no equation for symbol xs\n", {},
       "unknown diagnostic"},
      {"even line count", kPatternAndCallSystem + ")\n", {}, "not 2n + 5"},
      {"header without x", "(VAR xs)\n(RULES\n" + kFixedEnd, {}, "lacks xs or x"},
      {"header out of order", "(VAR x xs)\n(RULES\n" + kFixedEnd, {}, "out of order"},
      {"header with another name", "(VAR xs x w)\n(RULES\n" + kFixedEnd, {}, "out of order"},
      {"missing fixed rule", "(VAR xs x)\n(RULES\nhd(:(x,xs)) -> x\n)\n)\n", {}, "fixed rules"},
      {"tail rule first", OneEquation(header, "tl(f(xs)) -> tl(xs)", "hd(f(xs)) -> hd(xs)"), {},
       "does not start with"},
      {"rules of different left sides",
       OneEquation(header, "hd(f(xs)) -> hd(xs)", "tl(g(xs)) -> tl(xs)"), {}, "different left"},
      {"unbalanced right side", OneEquation(header, "hd(f(xs)) -> hd(xs", "tl(f(xs)) -> tl(xs)"),
       {}, "unbalanced right"},
      {"closing before opening",
       OneEquation(header, "hd(f)(xs() -> hd(xs)", "tl(f)(xs() -> tl(xs)"), {}, "unbalanced left"},
      {"a rule line cut short",
       OneEquation(header, "hd(f(xs)) -> hd(g(g(g(", "tl(f(xs)) -> tl(xs)"), {},
       "unbalanced right"},
      {"no arrow", OneEquation(header, "hd(f(xs)) hd(xs)", "tl(f(xs)) -> tl(xs)"), {}, "no \" -> \""},
      {"blank inside a name", OneEquation(header, "hd(f(xs)) -> hd(a b)", "tl(f(xs)) -> tl(xs)"),
       {}, "blanks outside"},
      {"right-side variable not on the left",
       OneEquation("(VAR xs ys x)", "hd(f(xs)) -> hd(ys)", "tl(f(xs)) -> tl(xs)"), {},
       "not on the left"},
      {"undeclared variable",
       OneEquation(header, "hd(f(xs,z)) -> hd(xs)", "tl(f(xs,z)) -> tl(xs)"), {}, "undeclared"},
      {"stop code of no row", "", "stream2trs: value out of range (error #301 at 1)\n", "no row"},
      {"stop message of another row", "", "stream2trs: value out of range (error #454 at 1)\n",
       "no row"},
      {"read stop without system text", "",
       "stream2trs: error when reading from Input (error #464 at 1)\n", "no row"},
      {"location with leading zero", "", "stream2trs: value out of range (error #300 at 01)\n",
       "hexadecimal"},
      {"location in capitals", "", "stream2trs: value out of range (error #300 at A)\n",
       "hexadecimal"},
      {"another program name", "", "s2t: value out of range (error #300 at 1)\n", "program name"},
      {"stop line without line feed", "", "stream2trs: value out of range (error #300 at 1)",
       "line feed"},
      {"output before an input stop", "syntax error\n",
       "stream2trs: value out of range (error #300 at 1)\n", "before a stop"},
  };
  for (const Rejected& row : rows) {
    SCOPED_TRACE(row.what);
    // This catches a wrongly accepted run as well: the answer is then empty, and no fault text can
    // be found in it. The second call only supplies the actual reason for the failure message.
    EXPECT_NE(CheckRun(row.out, row.stop, kName).find(row.fault), std::string::npos)
        << CheckRun(row.out, row.stop, kName);
  }
}

// Stop lines for the tests against the input. CheckAgainstInput is given no program name to
// compare, and the 1 is just a well-formed hexadecimal location.
const std::string kRangeStop = "stream2trs: value out of range (error #300 at 1)\n";
const std::string kEndStop = "stream2trs: attempt to read past end of Input (error #454 at 1)\n";

std::string Repeat(const std::string& s, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += s;
  return all;
}

// `count` lines, each a different constant defined as zeros.
std::string Constants(int count) {
  std::string spec;
  for (int i = 0; i < count; ++i) {
    const std::string name = std::string("c").append(std::to_string(i));
    // The name stands on both sides of its own equation, as in "c0 = :(0,c0)", so a line adds
    // exactly one user name and that name has an equation. `count` lines therefore fill `count`
    // places in the symbol table. Even 92 of them with the terminator stay below the limit of 101
    // lines, so a range stop there can only come from the names.
    spec += name + " = :(0," + name + ")\n";
  }
  return spec + "*\n";
}

// The equation lines of `count` such constants, without the terminator.
std::string ConstantLines(int count) {
  std::string spec = Constants(count);
  // Cuts off the two bytes "*\n", so that a row can add lines of its own and then the terminator.
  // Anything placed after a terminator would not count as an equation.
  return spec.substr(0, spec.size() - 2);
}

// The rule pairs of the constants of ConstantLines(count).
std::string ConstantRules(int count) {
  std::string rules;
  for (int i = 0; i < count; ++i) {
    const std::string name = std::string("c").append(std::to_string(i));
    // Follows from the equation in Constants: the first argument of ":" is the head and the second
    // the tail, so "c0 = :(0,c0)" gives "hd(c0) -> 0" and "tl(c0) -> c0". The order of the pairs
    // is the order of the lines, which CheckAgainstInput insists on.
    rules += "hd(" + name + ") -> 0\ntl(" + name + ") -> " + name + "\n";
  }
  return rules;
}

// A rewriting system of the given rule lines, over xs and x alone.
std::string SystemOfRules(const std::string& rules) {
  // The header declares no other variables, so rules passed in here may use just xs and x;
  // CheckRun would call another one undeclared.
  return "(VAR xs x)\n(RULES\n" + rules + kFixedEnd;
}

// The rewriting system of ConstantLines(count) and then the equation
// g(xs) = g(xs).
std::string ConstantsAndG(int count) {
  // With 90 constants, g is the 91st user name and the last that fits. One more name read from the
  // same input must then end in the range stop.
  return SystemOfRules(ConstantRules(count) +
                       "hd(g(xs)) -> hd(g(xs))\ntl(g(xs)) -> tl(g(xs))\n");
}

// `text`, padded with blanks after its first `keep` bytes to `length` bytes.
std::string PaddedTo(const std::string& text, std::size_t keep, std::size_t length) {
  // `length` must be at least the size of `text`, or the unsigned subtraction wraps round and the
  // string cannot be built; `keep` must not exceed that size either. For the 13 bytes of
  // "g(xs)=g(xs),b" with keep 11 and length 255, 242 blanks go in, which puts ",b" in bytes 254
  // and 255.
  return text.substr(0, keep) + std::string(length - text.size(), ' ') + text.substr(keep);
}

// An input with one outcome claimed for it. `fits` says whether the checker must accept that
// outcome, so the same input can appear twice, once with a possible outcome and once with an
// impossible one.
struct AgainstInput {
  const char* what;
  std::string input;
  std::string out;
  std::optional<std::string> stop;
  bool fits;
};

TEST(RunChecker, HoldsTheOutcomeAgainstWhatTheInputDecides) {
  const std::string one_system =
      OneEquation("(VAR xs x)", "hd(f(xs)) -> hd(xs)", "tl(f(xs)) -> tl(xs)");
  // The line limit is tried on both sides: after 100 equations the terminator is the 101st line
  // and is still read, after 101 it comes too late. The row with a blank line reaches 92 names
  // from 87 constants, f, g, "abc", "bc" and the empty root name of the blank line. In the row
  // ending in "zzz", 244 blanks fill the line up to byte 255, so all three letters lie beyond what
  // is read.
  const AgainstInput rows[] = {
      {"terminator read, normal end", "f(xs) = xs\n*\n", one_system, {}, true},
      {"terminator without line feed", "f(xs) = xs\n*", one_system, {}, true},
      {"rule pairs fewer than equations", "f(xs) = xs\ng(xs) = xs\n*\n", one_system, {}, false},
      {"a stop although the terminator was read", "f(xs) = xs\n*\n", "", kEndStop, false},
      {"no terminator: end of input", "f(xs) = xs\n", "", kEndStop, true},
      {"no terminator but a normal end", "f(xs) = xs\n", one_system, {}, false},
      {"empty input", "", "", kEndStop, true},
      {"101 lines without terminator", Repeat("f(xs) = xs\n", 101), "", kRangeStop, true},
      {"101 lines without terminator, end of input", Repeat("f(xs) = xs\n", 101), "", kEndStop,
       false},
      {"100 lines then the terminator", Repeat("f(xs) = xs\n", 100) + "*\n",
       "too many equations for symbol f\ntoo many equations for symbol f\n", {}, true},
      {"terminator only in the 102nd line", Repeat("f(xs) = xs\n", 101) + "*\n", "", kRangeStop,
       true},
      {"star not first on its line", " *\n", "", kEndStop, true},
      {"range stop with room in the symbol table", "f(xs) = xs\n*\n", "", kRangeStop, false},
      {"range stop at the 92nd name", Constants(92), "", kRangeStop, true},
      {"91 names and the empty name as the 92nd",
       Constants(91).substr(0, Constants(91).size() - 2) + "=:(1,)\n*\n", "", kRangeStop, true},
      {"92 names and no range stop", Constants(92), "syntax error\n", {}, false},
      // A parse that has met a misfit character can read a name from inside
      // a run: here "bc", after the "," is taken from "a".
      {"range stop from a name read inside a run",
       ConstantLines(87) + "f(g(x)abc,y) = y\n\n*\n", "", kRangeStop, true},
      // A full line has no blank after its last byte, so a name there is not
      // found before the parser gets to it, and here it never does.
      {"name in the last byte of a full line, never read",
       ConstantLines(90) + PaddedTo("g(xs)=g(xs),b", 11, 255) + "\n*\n", ConstantsAndG(90), {}, true},
      {"name in the last byte of a shorter line is read",
       ConstantLines(90) + PaddedTo("g(xs)=g(xs),b", 11, 254) + "\n*\n", ConstantsAndG(90), {}, false},
      {"name in the last byte of a shorter line, range stop",
       ConstantLines(90) + PaddedTo("g(xs)=g(xs),b", 11, 254) + "\n*\n", "", kRangeStop, true},
      {"name past byte 255 is cut off",
       ConstantLines(90) + PaddedTo("g(xs)=g(xs)zzz", 11, 258) + "\n*\n", ConstantsAndG(90), {}, true},
      {"another stop after reading", "f(xs) = xs\n*\n", "",
       "stream2trs: error when writing to Output (error #466 at 1)\n", false},
  };
  for (const AgainstInput& row : rows) {
    SCOPED_TRACE(row.what);
    std::string fault = CheckAgainstInput(row.input, row.out, row.stop);
    // Checks both directions at once: an accepted run has to be one marked as fitting, a refused
    // one has to be marked as not fitting. The reason is printed because it explains a refusal
    // that was not expected.
    EXPECT_EQ(fault.empty(), row.fits) << fault;
  }
}

// An input with its one true outcome. The test works out the false outcomes to try from whether
// `out` is set, so a row does not list them.
struct Loaded {
  const char* what;
  std::string input;
  // What the program writes; nothing for the range stop of a full table.
  std::optional<std::string> out;
};

// Whether loading registers a 92nd user name, and whether it sets the syntax
// fault, follows from the input alone; of the range stop, "syntax error" and
// the run's real output, only the last may fit.
TEST(RunChecker, PredictsTheRangeStopAndTheSyntaxFaultFromTheInput) {
  const std::string long_name(95, 'a');
  // The text before the name, "g(xs)=g(xs) " with its blank, takes 12 bytes, and 255 - 12 = 243.
  const std::string cut_name(243, 'q');  // of 250, what byte 255 leaves
  const std::string range_stop = kRangeStop;
  // Six bytes, 248 blanks and the "b" make 255, so the right side is a single name in the last
  // byte of a full line.
  const std::string full_line_last_byte_rhs = "g(xs)=" + std::string(248, ' ') + "b\n*\n";
  // Rows named "as the 92nd" and "as the 91st" differ by one constant, so they show that the name
  // in question counts exactly once. For "f(g(x)abc,y) = y" the names are f, g, "abc" and "bc": 88
  // constants make 92, 87 make 91. Where a fault must keep a later name from being read, the row
  // stands at 91 without it. One name too many in the prediction would then turn "syntax error"
  // into a range stop and show up at once.
  const Loaded rows[] = {
      // Its 95 tails would overflow the table, but only a parse that has
      // met a misfit can start a name inside a run.
      {"a name of 95 bytes", "f(xs) = " + long_name + "\n*\n",
       "no equation for symbol " + long_name + "\n"},
      {"91 user names", Constants(91), SystemOfRules(ConstantRules(91))},
      {"the 92nd user name", Constants(92), {}},
      // After ")" the parse expects "," and takes the "a" for it, so the
      // next name it reads is "bc".
      {"the rest of a name read after a misfit, as the 92nd",
       ConstantLines(88) + "f(g(x)abc,y) = y\n*\n", {}},
      {"the rest of a name read after a misfit, as the 91st",
       ConstantLines(87) + "f(g(x)abc,y) = y\n*\n", "syntax error\n"},
      {"the empty name where a right side begins, as the 92nd",
       ConstantLines(90) + "g = (xs)\n*\n", {}},
      {"the empty name where a right side begins, as the 91st",
       ConstantLines(89) + "g = (xs)\n*\n", "no equation for symbol \n"},
      {"the empty name where an argument begins, as the 92nd",
       ConstantLines(90) + "g(xs) = g( xs)\n*\n", {}},
      {"the empty name as a left root, as the 92nd", ConstantLines(91) + "(xs) = xs\n*\n", {}},
      {"the empty name as a left root, as the 91st", ConstantLines(90) + "(xs) = xs\n*\n",
       SystemOfRules(ConstantRules(90) + "hd((xs)) -> hd(xs)\ntl((xs)) -> tl(xs)\n")},
      // The line ends after "x" where "," and a second argument are due:
      // the parse stops there and reads no empty name beyond the line.
      {"no name past the end of a line", ConstantLines(90) + "g(xs,ys) = g(x\n*\n",
       "syntax error\n"},
      // Once the fault is set, each parse reads its root name and no more.
      {"a line without \"=\" before a misfit",
       "f(xs)\n" + ConstantLines(87) + "h(k(x)abc,y) = y\n*\n", "syntax error\n"},
      {"a parse after a fault still reads its root name",
       "f(xs)\n" + ConstantLines(87) + "h(k(x)abc,y) = (x\n*\n", {}},
      // The last line's argument list never closes, which the scan finds
      // before any line is parsed.
      {"a fault from the scan before a misfit",
       ConstantLines(86) + "h(k(x)abc,y) = y\nf(xs) = p(xs\n*\n", "syntax error\n"},
      // The full line ends in "x" where "," is due; no byte misfits, but
      // the parse needs one more.
      {"a fault from a parse cut short before a misfit",
       ConstantLines(87) + PaddedTo("g(xs,ys)=g(x", 9, 255) + "\nh(k(x)abc,y) = y\n*\n",
       "syntax error\n"},
      {"a symbol of three arguments where a parse meets it",
       ConstantLines(84) + "h(a,b,c) = xs\ng(k(x)abc,y) = y\n*\n", "syntax error\n"},
      {"a symbol of three arguments that no parse meets",
       ConstantLines(85) + "f(xs) = f(xs) h(a,b,c)\n*\n", "no equation for symbol h\n"},
      // The scan begins no name in the last byte of a line; a parse does.
      {"a right side in the last byte of a full line, as the 92nd",
       ConstantLines(90) + full_line_last_byte_rhs, {}},
      {"a right side in the last byte of a full line, as the 91st",
       ConstantLines(89) + full_line_last_byte_rhs, "no equation for symbol b\n"},
      {"a name cut at byte 255, as the 92nd",
       ConstantLines(90) + "g(xs)=g(xs) " + std::string(250, 'q') + "\n*\n", {}},
      {"a name cut at byte 255, as the 91st",
       ConstantLines(89) + "g(xs)=g(xs) " + std::string(250, 'q') + "\n*\n",
       "no equation for symbol " + cut_name + "\n"},
  };
  for (const Loaded& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.out) {
      EXPECT_EQ(CheckAgainstInput(row.input, *row.out, {}), "");
      EXPECT_NE(CheckAgainstInput(row.input, "", range_stop), "");
      // When the true output is itself "syntax error", it has just been required to fit, so it
      // cannot also be required not to.
      if (*row.out != "syntax error\n") {
        EXPECT_NE(CheckAgainstInput(row.input, "syntax error\n", {}), "");
      }
    } else {
      EXPECT_EQ(CheckAgainstInput(row.input, "", range_stop), "");
      EXPECT_NE(CheckAgainstInput(row.input, "syntax error\n", {}), "");
      // The stop line is right here but the output is not: a full symbol table stops the program
      // while it loads, before it has written anything.
      EXPECT_NE(CheckAgainstInput(row.input, "syntax error\n", range_stop), "");
    }
  }
}

// Past the syntax verdict the lines still decide much: which root each rule
// pair observes, and which symbols the definition check may name.
TEST(RunChecker, HoldsRulesAndNamedSymbolsAgainstTheLines) {
  const std::string f_and_g = "f(xs) = xs\ng(xs) = xs\n*\n";
  const std::string f_rules = "hd(f(xs)) -> hd(xs)\ntl(f(xs)) -> tl(xs)\n";
  const std::string g_rules = "hd(g(xs)) -> hd(xs)\ntl(g(xs)) -> tl(xs)\n";
  // Three equations with one root of two arguments. The diagnostics tried on it are judged by that
  // number of equations, not by whether the patterns really overlap.
  const std::string three_f = "f(0,xs) = xs\nf(1,xs) = xs\nf(x,xs) = xs\n*\n";
  // The number of equations decides which diagnostic may name a symbol. "Not exhaustive" fits one
  // equation but not two, "too many" does not fit one, and printing it twice does not fit two. The
  // order of the check matters as well: in "f(xs) = g(h(xs))" neither g nor h has an equation, but
  // g is met first, so a complaint about h cannot be the one printed. For the same reason a type
  // error or a finished system is refused while a symbol has a faulty count.
  const AgainstInput rows[] = {
      {"rule pairs in the order of the lines", f_and_g, SystemOfRules(f_rules + g_rules), {},
       true},
      {"rule pairs out of the order of the lines", f_and_g, SystemOfRules(g_rules + f_rules), {},
       false},
      {"a constant observed as a constant", "c = :(0,c)\n*\n",
       SystemOfRules("hd(c) -> 0\ntl(c) -> c\n"), {}, true},
      {"a constant observed with an argument", "c = :(0,c)\n*\n",
       SystemOfRules("hd(c(xs)) -> 0\ntl(c(xs)) -> c\n"), {}, false},
      {"a root of one argument observed with two", "f(xs) = xs\n*\n",
       SystemOfRules("hd(f(xs,xs)) -> hd(xs)\ntl(f(xs,xs)) -> tl(xs)\n"), {}, false},
      {"a root first used without arguments stays a constant", "c = :(0,c)\nc(xs) = xs\n*\n",
       "too many equations for symbol c\n", {}, true},
      {"no equation for a symbol without one", "f(xs) = g(xs)\n*\n",
       "no equation for symbol g\n", {}, true},
      {"no equation for a symbol with one", "f(xs) = g(xs)\ng(xs) = xs\n*\n",
       "no equation for symbol g\n", {}, false},
      {"no equation for a name not in the input", "f(xs) = g(xs)\n*\n",
       "no equation for symbol q\n", {}, false},
      {"the later of two symbols without equations", "f(xs) = g(h(xs))\n*\n",
       "no equation for symbol h\n", {}, false},
      {"not exhaustive with one equation", "f(0,xs) = xs\n*\n",
       "equations for symbol f not exhaustive\n", {}, true},
      {"not exhaustive with two equations", "f(0,xs) = xs\nf(0,ys) = ys\n*\n",
       "equations for symbol f not exhaustive\n", {}, false},
      {"too many with one equation", "f(xs) = xs\n*\n", "too many equations for symbol f\n", {},
       false},
      {"too many once with three equations", three_f, "too many equations for symbol f\n", {},
       true},
      {"too many twice with two equations", "f(xs) = xs\nf(ys) = ys\n*\n",
       "too many equations for symbol f\ntoo many equations for symbol f\n", {}, false},
      {"wrong equations alone with three equations", three_f,
       "wrong equations for symbol f\n", {}, false},
      {"wrong rule for a root of the lines", "f(:(y,xs)) = xs\n*\n", "wrong rule for f\n", {},
       true},
      {"wrong rule for a name that roots no line", "f(:(y,xs)) = g(xs)\ng(xs) = xs\n*\n",
       "wrong rule for xs\n", {}, false},
      {"a type error past a symbol without equations", "f(xs) = g(xs)\n*\n", "type error\n", {},
       false},
      {"a system past a symbol of three equations", "f(xs) = xs\nf(xs) = xs\nf(xs) = xs\n*\n",
       SystemOfRules(Repeat(f_rules, 3)), {}, false},
  };
  for (const AgainstInput& row : rows) {
    SCOPED_TRACE(row.what);
    std::string fault = CheckAgainstInput(row.input, row.out, row.stop);
    EXPECT_EQ(fault.empty(), row.fits) << fault;
  }
}

// Every hand-made end-to-end case and example is a run the program must
// produce, so the checker has to accept each one.
TEST(RunChecker, AcceptsEveryEndToEndCaseAndExample) {
  namespace fs = std::filesystem;
  // Binary mode keeps the bytes as they are on disk, with no change of line ends, since the
  // checker judges single bytes. The empty braces are the end-of-stream iterator. A file that
  // cannot be opened reads as an empty string, which CheckRun refuses as output of a normal end.
  auto read = [](const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // The macro has to come from the build and name the top of the source tree.
  const fs::path root = STREAM2TRS_SOURCE_DIR;
  int checked = 0;
  // The two directories use different extensions for input and expected output but are otherwise
  // handled alike. A directory that does not exist makes the iterator throw, which fails the test.
  for (const auto& [dir, in, out] : {std::tuple{root / "tests/cases", ".in", ".out"},
                                     std::tuple{root / "examples", ".spec", ".trs"}}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != in) continue;
      fs::path base = entry.path();
      // Takes off just the last extension. The others are then appended with +=, which adds no
      // separator and leaves any further dot in the name alone: "a.b.in" becomes "a.b" and then
      // "a.b.out".
      base.replace_extension();
      SCOPED_TRACE(base.string());
      std::optional<std::string> stop;
      fs::path err = base;
      err += ".err";
      // The presence of an .err file is what marks a case as a fatal stop. Without one `stop`
      // stays unset, and the run is judged as a normal end.
      if (fs::exists(err)) {
        stop = read(err);
        // An .err file must hold both placeholders, because a search that finds nothing makes
        // replace throw. One occurrence of each is filled in. The location can be any valid
        // hexadecimal number, and 1 is the simplest.
        for (auto [hole, value] : {std::pair{"{program}", kName}, std::pair{"{location}", "1"}}) {
          stop->replace(stop->find(hole), std::string(hole).size(), value);
        }
      }
      fs::path expected = base;
      expected += out;
      std::string output = read(expected);
      // The first check sees the output alone, the second holds it against the input as well. A
      // case has to pass both, since neither does the work of the other.
      EXPECT_EQ(CheckRun(output, stop, kName), "");
      EXPECT_EQ(CheckAgainstInput(read(entry.path()), output, stop), "");
      ++checked;
    }
  }
  // Without this the test would pass when the directories hold no matching files and nothing was
  // checked.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace run_checker
