/*
 * Holds the analysis to known answers, each example taken the whole way from equation text through
 * the checker and the stream program reader to AnalyseProductivity with its default effort. One
 * table-driven test goes through the cases in turn and compares the kind of each answer, and its
 * reason where the case gives one.
 */
#include "productivity/analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "checks/specification_check.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

using Kind = ProductivityAnswer::Kind;

// A specification that the reader turns down is recorded as a test failure here. The default
// answer then returned has the kind kUndecided, which no case in the table expects, so it cannot
// pass for a result.
ProductivityAnswer Analyse(const std::vector<std::string>& texts) {
  const CheckedSpecification checked = LoadAndCheck(LinesOf(texts));
  const auto program = ReadStreamProgram(checked);
  if (!std::holds_alternative<StreamProgram>(program)) {
    ADD_FAILURE() << "outside the analysis: " << std::get<OutsideTheAnalysis>(program).reason;
    return {};
  }
  return AnalyseProductivity(std::get<StreamProgram>(program));
}

struct Case {
  const char* name;
  std::vector<std::string> equations;
  Kind kind;
  // The reason, exactly; empty where only the kind is held.
  std::string reason;
};

const std::string kEvery =
    "every stream constant yields every element, and every function does when its stream arguments do";

TEST(AnalyseProductivity, DecidesWellKnownStreams) {
  // The ill-defined cases can be traced by hand. In "odd positions of itself", element 1 of s is
  // element 0 of odds(s), which is element 0 of evens on the tail of s, which is element 1 of s
  // again. In "a function that loops on its input" the constant s yields every element, yet f
  // yields none, and one such function is enough for kIllDefined.
  const std::vector<Case> cases = {
      {"ones", {"ones = :(1,ones)"}, Kind::kWellDefined, kEvery},
      {"alternating by inversion",
       {"alt = :(0,inv(alt))", "inv(:(x,xs)) = flip(x,xs)", "flip(0,xs) = :(1,inv(xs))", "flip(1,xs) = :(0,inv(xs))"},
       Kind::kWellDefined, kEvery},
      {"evens and odds",
       {"s = zip(evens(alt),odds(alt))", "alt = :(0,:(1,alt))", "evens(:(x,xs)) = :(x,odds(xs))",
        "odds(:(x,xs)) = evens(xs)", "zip(:(x,xs),ys) = :(x,zip(ys,xs))"},
       Kind::kWellDefined, kEvery},
      {"interleaved with itself", {"s = :(1,zip(s,s))", "zip(:(x,xs),ys) = :(x,zip(ys,xs))"}, Kind::kWellDefined,
       kEvery},
      {"Thue-Morse by a morphism",
       {"t = :(0,tail(m(t)))", "m(:(x,xs)) = p(x,xs)", "p(0,xs) = :(0,:(1,m(xs)))", "p(1,xs) = :(1,:(0,m(xs)))",
        "tail(:(x,xs)) = xs"},
       Kind::kWellDefined, kEvery},
      {"Fibonacci word",
       {"fib = :(0,tail(h(fib)))", "h(:(x,xs)) = g(x,xs)", "g(0,xs) = :(0,:(1,h(xs)))", "g(1,xs) = :(0,h(xs))",
        "tail(:(x,xs)) = xs"},
       Kind::kWellDefined, kEvery},
      {"rabbit sequence",
       {"r = :(1,tail(f(r)))", "f(:(x,xs)) = c(x,xs)", "c(1,xs) = :(1,:(0,f(xs)))", "c(0,xs) = :(1,f(xs))",
        "tail(:(x,xs)) = xs"},
       Kind::kWellDefined, kEvery},
      {"odd positions of itself",
       {"s = :(0,odds(s))", "odds(:(x,xs)) = evens(xs)", "evens(:(x,xs)) = :(x,odds(xs))"}, Kind::kIllDefined,
       "element 1 of \"s\" needs itself"},
      {"tail of itself", {"a = tail(:(0,a))", "tail(:(x,xs)) = xs"}, Kind::kIllDefined,
       "element 0 of \"a\" needs itself"},
      {"too many tails", {"s = :(0,tail(tail(s)))", "tail(:(y,ys)) = ys"}, Kind::kIllDefined,
       "element 1 of \"s\" needs itself"},
      {"a call that comes back", {"s = f(s)", "f(xs) = f(xs)"}, Kind::kIllDefined, ""},
      {"a function that loops on its input", {"s = :(0,s)", "f(xs) = f(xs)"}, Kind::kIllDefined, ""},
      {"a missing case",
       {"g = f(0,1)", "f(x,0) = :(x,g)"}, Kind::kIllDefined,
       "element 0 of \"g\" is never computed: no equation of \"f\" applies to its data (argument 1 0, argument 2 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProductivityAnswer answer = Analyse(c.equations);
    // EXPECT rather than ASSERT lets the later cases run after a mismatch, and the reason printed
    // tells what the analysis found instead.
    EXPECT_EQ(answer.kind, c.kind) << answer.reason;
    if (!c.reason.empty()) {
      EXPECT_EQ(answer.reason, c.reason);
    }
  }
}

}  // namespace
}  // namespace stream2trs
