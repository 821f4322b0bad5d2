#include "run_checker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace run_checker {
namespace {

using namespace std::string_literals;

constexpr char kName[] = "stream2trs";

struct Row {
  const char* what;
  std::string out;
  std::optional<std::string> stop;
};

const std::string kWorkedExample =
    "(VAR xs x)\n(RULES\n"
    "hd(f(xs)) -> hd(xs)\ntl(f(xs)) -> g(tl(xs))\n"
    "hd(g(xs)) -> hd(f(xs))\ntl(g(xs)) -> tl(f(xs))\n"
    "hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n";
const std::string kFixedEnd = "hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n";

// A system of one equation with the given two rule lines.
std::string OneEquation(const std::string& header, const std::string& head,
                        const std::string& tail) {
  return header + "\n(RULES\n" + head + "\n" + tail + "\n" + kFixedEnd;
}

TEST(RunChecker, AcceptsEveryKindOfRunTheProgramMayProduce) {
  const Row rows[] = {
      {"worked example", kWorkedExample, {}},
      {"empty system", "(VAR xs x)\n(RULES\n" + kFixedEnd, {}},
      {"all six variables",
       OneEquation("(VAR xs ys zs x y z)", "hd(h(x,ys)) -> x", "tl(h(x,ys)) -> h(x,tl(ys))"), {}},
      {"names of odd bytes and the empty name",
       OneEquation("(VAR xs x)", "hd(\t\xff(\0,xs)) -> hd()"s, "tl(\t\xff(\0,xs)) -> tl()"s), {}},
      {"empty-named constant as a whole right side",
       OneEquation("(VAR xs x)", "hd() -> 0", "tl() -> "), {}},
      {"syntax error", "syntax error\n", {}},
      {"definition fault", "equations for symbol f not exhaustive\n", {}},
      {"two definition faults of one symbol",
       "too many equations for symbol f\nwrong equations for symbol f\n", {}},
      {"both variable faults",
       "variable in rhs not occurring in lhs\nvariable occurring more than once in lhs\n", {}},
      {"wrong rule for a predefined root", "wrong rule for :\n", {}},
      {"range stop", "", "stream2trs: value out of range (error #300 at 4a3f)\n"},
      {"end of input", "", "stream2trs: attempt to read past end of Input (error #454 at 1)\n"},
      {"write stop after lines",
       "(VAR xs x)\n", "stream2trs: error when writing to Output (Bad file) (error #466 at 0)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(CheckRun(row.out, row.stop, kName), "");
  }
}

TEST(RunChecker, RejectsRunsThatBreakTheOutputLanguage) {
  const std::string header = "(VAR xs x)";
  const Row rows[] = {
      {"no output at all", "", {}},
      {"unfinished last line", "syntax error", {}},
      {"unknown diagnostic", "syntax error!\n", {}},
      {"three diagnostics", "syntax error\ntype error\ntype error\n", {}},
      {"diagnostics in the wrong order",
       "variable occurring more than once in lhs\nvariable in rhs not occurring in lhs\n", {}},
      {"pair for two symbols",
       "too many equations for symbol f\nwrong equations for symbol g\n", {}},
      {"definition fault of a predefined name", "no equation for symbol xs\n", {}},
      {"even line count", kWorkedExample + ")\n", {}},
      {"header without x", "(VAR xs)\n(RULES\n" + kFixedEnd, {}},
      {"header out of order", "(VAR x xs)\n(RULES\n" + kFixedEnd, {}},
      {"header with another name", "(VAR xs x w)\n(RULES\n" + kFixedEnd, {}},
      {"missing fixed rule", "(VAR xs x)\n(RULES\nhd(:(x,xs)) -> x\n)\n)\n", {}},
      {"tail rule first", OneEquation(header, "tl(f(xs)) -> tl(xs)", "hd(f(xs)) -> hd(xs)"), {}},
      {"rules of different left sides",
       OneEquation(header, "hd(f(xs)) -> hd(xs)", "tl(g(xs)) -> tl(xs)"), {}},
      {"unbalanced right side",
       OneEquation(header, "hd(f(xs)) -> hd(xs", "tl(f(xs)) -> tl(xs)"), {}},
      {"closing before opening",
       OneEquation(header, "hd(f)(xs() -> hd(xs)", "tl(f)(xs() -> tl(xs)"), {}},
      {"a cut rule line", OneEquation(header, "hd(f(xs)) -> hd(g(g(g(", "tl(f(xs)) -> tl(xs)"), {}},
      {"no arrow", OneEquation(header, "hd(f(xs)) hd(xs)", "tl(f(xs)) -> tl(xs)"), {}},
      {"blank inside a name",
       OneEquation(header, "hd(f(xs)) -> hd(a b)", "tl(f(xs)) -> tl(xs)"), {}},
      {"right-side variable not on the left",
       OneEquation("(VAR xs ys x)", "hd(f(xs)) -> hd(ys)", "tl(f(xs)) -> tl(xs)"), {}},
      {"undeclared variable",
       OneEquation(header, "hd(f(xs,z)) -> hd(xs)", "tl(f(xs,z)) -> tl(xs)"), {}},
      {"stop code of no row", "", "stream2trs: value out of range (error #301 at 1)\n"},
      {"stop message of another row", "", "stream2trs: value out of range (error #454 at 1)\n"},
      {"read stop without system text", "",
       "stream2trs: error when reading from Input (error #464 at 1)\n"},
      {"location with leading zero", "", "stream2trs: value out of range (error #300 at 01)\n"},
      {"location in capitals", "", "stream2trs: value out of range (error #300 at A)\n"},
      {"another program name", "", "s2t: value out of range (error #300 at 1)\n"},
      {"stop line without line feed", "", "stream2trs: value out of range (error #300 at 1)"},
      {"output before an input stop",
       "syntax error\n", "stream2trs: value out of range (error #300 at 1)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_NE(CheckRun(row.out, row.stop, kName), "");
  }
}

}  // namespace
}  // namespace run_checker
