#include "prover/answer_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "prover/orthogonality.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

// The last line says whether the rules are orthogonal, in each of its
// forms; the overlap is hd(zs) -> 0 against hd(:(x,xs)) -> x, then
// hd(:(x,xs)) -> x given twice.
TEST(ProverAnswerText, OrthogonalityIsTheLastLine) {
  test::World world({}, "x xs zs");
  const std::vector<Rule> rules = world.Rules("hd(zs) -> 0\nhd(:(x,xs)) -> x\nhd(:(x,xs)) -> x");
  const OrthogonalityClaim overlap = FindOrthogonality(world.context, rules, Deadline{});
  ASSERT_EQ(overlap.kind, Orthogonality::kOverlap);
  OrthogonalityClaim differ = overlap;
  differ.overlap.normal_forms = std::make_pair(overlap.overlap.by_outer, overlap.overlap.by_inner);
  OrthogonalityClaim same = overlap;
  same.overlap.normal_forms = std::make_pair(overlap.overlap.by_outer, overlap.overlap.by_outer);
  const std::string prefix =
      "The rules are not orthogonal: R1 and R2 overlap at [] on hd(:(x,xs)), giving x and 0";
  struct Case {
    const char* name;
    OrthogonalityClaim claim;
    std::string line;
  };
  const Case cases[] = {
      {"not decided", {}, "Whether the rules are orthogonal was not decided."},
      {"orthogonal", {Orthogonality::kOrthogonal, 0, {}},
       "The rules are orthogonal: left-linear, and no two overlap."},
      {"not left-linear, counted from 1", {Orthogonality::kNotLeftLinear, 2, {}},
       "The rules are not orthogonal: R3 is not left-linear."},
      {"an overlap", overlap, prefix + "."},
      {"normal forms that differ", differ,
       prefix + ", whose normal forms x and 0 differ, so a term may have two normal forms."},
      {"the same normal form", same, prefix + ", which have the same normal form x."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputSystem system;
    system.rules = rules;
    Answer answer;
    answer.reason = "r";
    answer.orthogonality = c.claim;
    EXPECT_EQ(AnswerText(world.context, system, answer),
              "MAYBE\nNeither termination nor a loop was shown: r.\n" + c.line + "\n");
  }
}

}  // namespace
}  // namespace prover
