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

constexpr char kName[] = "stream2trs";

const std::string kPatternAndCallSystem =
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

struct Accepted {
  const char* what;
  std::string out;
  std::optional<std::string> stop;
};

TEST(RunChecker, AcceptsEveryKindOfRunTheProgramMayProduce) {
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
    EXPECT_EQ(CheckRun(row.out, row.stop, kName), "");
  }
}

struct Rejected {
  const char* what;
  std::string out;
  std::optional<std::string> stop;
  const char* fault;  // part of the reason the checker must give
};

TEST(RunChecker, RejectsRunsThatBreakTheOutputLanguage) {
  const std::string header = "(VAR xs x)";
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
    EXPECT_NE(CheckRun(row.out, row.stop, kName).find(row.fault), std::string::npos)
        << CheckRun(row.out, row.stop, kName);
  }
}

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
    spec += name + " = :(0," + name + ")\n";
  }
  return spec + "*\n";
}

// The equation lines of `count` such constants, without the terminator.
std::string ConstantLines(int count) {
  std::string spec = Constants(count);
  return spec.substr(0, spec.size() - 2);
}

// A well-formed rewriting system of `n` rule pairs.
std::string SystemOf(int n) {
  return "(VAR xs x)\n(RULES\n" + Repeat("hd(a) -> 0\ntl(a) -> a\n", n) + kFixedEnd;
}

// `text`, padded with blanks after its first `keep` bytes to `length` bytes.
std::string PaddedTo(const std::string& text, std::size_t keep, std::size_t length) {
  return text.substr(0, keep) + std::string(length - text.size(), ' ') + text.substr(keep);
}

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
       ConstantLines(90) + PaddedTo("g(xs)=g(xs),b", 11, 255) + "\n*\n", SystemOf(91), {}, true},
      {"name in the last byte of a shorter line is read",
       ConstantLines(90) + PaddedTo("g(xs)=g(xs),b", 11, 254) + "\n*\n", SystemOf(91), {}, false},
      {"name in the last byte of a shorter line, range stop",
       ConstantLines(90) + PaddedTo("g(xs)=g(xs),b", 11, 254) + "\n*\n", "", kRangeStop, true},
      {"name past byte 255 is cut off",
       ConstantLines(90) + PaddedTo("g(xs)=g(xs)zzz", 11, 258) + "\n*\n", SystemOf(91), {}, true},
      {"another stop after reading", "f(xs) = xs\n*\n", "",
       "stream2trs: error when writing to Output (error #466 at 1)\n", false},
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
  auto read = [](const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const fs::path root = STREAM2TRS_SOURCE_DIR;
  int checked = 0;
  for (const auto& [dir, in, out] : {std::tuple{root / "tests/cases", ".in", ".out"},
                                     std::tuple{root / "examples", ".spec", ".trs"}}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != in) continue;
      fs::path base = entry.path();
      base.replace_extension();
      SCOPED_TRACE(base.string());
      std::optional<std::string> stop;
      fs::path err = base;
      err += ".err";
      if (fs::exists(err)) {
        stop = read(err);
        for (auto [hole, value] : {std::pair{"{program}", kName}, std::pair{"{location}", "1"}}) {
          stop->replace(stop->find(hole), std::string(hole).size(), value);
        }
      }
      fs::path expected = base;
      expected += out;
      std::string output = read(expected);
      EXPECT_EQ(CheckRun(output, stop, kName), "");
      EXPECT_EQ(CheckAgainstInput(read(entry.path()), output, stop), "");
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace run_checker
