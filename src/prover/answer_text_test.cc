/*
 * Compares the whole text of AnswerText with expected strings, so a changed word, line or line
 * order fails a test. One test varies only the orthogonality claim of an otherwise fixed answer;
 * the other builds a finished proof by hand and reads how its steps name the rules. Rules, claims
 * and answers refer to terms interned in the context of one test::World, so that same context must
 * go to AnswerText.
 */
#include "prover/answer_text.h"

#include <gtest/gtest.h>

#include <memory>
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
  // A default Deadline lies at the clock's maximum, so time cannot cut this search short.
  const OrthogonalityClaim overlap = FindOrthogonality(world.context, rules, Deadline{});
  // Stops the test here on any other kind, since the cases below copy and extend this overlap.
  ASSERT_EQ(overlap.kind, Orthogonality::kOverlap);
  OrthogonalityClaim differ = overlap;
  // The reducts x and 0 match no left-hand side, so they already are normal forms and can be
  // filled in by hand: by_outer is x, by_inner is 0.
  differ.overlap.normal_forms = std::make_pair(overlap.overlap.by_outer, overlap.overlap.by_inner);
  OrthogonalityClaim same = overlap;
  same.overlap.normal_forms = std::make_pair(overlap.overlap.by_outer, overlap.overlap.by_outer);
  const std::string prefix =
      "The rules are not orthogonal: R1 and R2 overlap at [] on hd(:(x,xs)): R2 rewrites it to x and R1 to 0";
  struct Case {
    const char* name;
    OrthogonalityClaim claim;
    std::string line;
  };
  // The rule number in a claim counts from 0, so 2 is printed as R3.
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
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    EXPECT_EQ(AnswerText(world.context, system, answer),
              "MAYBE\nNeither termination nor a loop was shown: r.\n" + c.line + "\n");
  }
}

// A rule given twice is two rules, each named by its own number wherever a
// step lists rules, though the steps hold rules by value: R1 and R3 are the
// same rule, removed together after R2.
TEST(ProverAnswerText, ARuleGivenTwiceIsNamedByEachNumber) {
  test::World world({}, "x xs");
  const std::vector<Rule> rules =
      world.Rules("hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\nhd(:(x,xs)) -> x\nf(a) -> a");
  // Each step owns the one after it, so the proof is built from its last step outwards. The list
  // of pairs is empty because the one rule left, f(a) -> a, has no defined symbol on its right.
  StepPtr pairs = std::make_unique<Step>(
      Step{DependencyPairsStep{{}, {}, std::make_unique<Step>(Step{NoPairsStep{}})}});
  StepPtr second = std::make_unique<Step>(
      Step{RuleRemovalStep{Order{PolynomialOrder{}}, {rules.at(0), rules.at(2)}, std::move(pairs)}});
  Answer answer;
  answer.verdict = Verdict::kYes;
  answer.proof = std::make_unique<Step>(Step{RuleRemovalStep{Order{PolynomialOrder{}}, {rules.at(1)}, std::move(second)}});
  InputSystem system;
  system.rules = rules;
  // Of four rules, R2 goes first, then R1 and R3, which leaves R4. The orthogonality claim was not
  // set, hence the last line.
  EXPECT_EQ(AnswerText(world.context, system, answer),
            "YES\n"
            "The rules terminate.\n"
            "The rules:\n"
            "  R1: hd(:(x,xs)) -> x\n"
            "  R2: tl(:(x,xs)) -> xs\n"
            "  R3: hd(:(x,xs)) -> x\n"
            "  R4: f(a) -> a\n"
            "A strictly monotone polynomial interpretation\n"
            "orients every rule weakly and removes R2.\n"
            "A strictly monotone polynomial interpretation\n"
            "orients every rule weakly and removes R1, R3.\n"
            "The rules left: R4.\n"
            "Dependency pairs:\n"
            "  none\n"
            "The rules terminate when no infinite chain of these pairs exists.\n"
            "No pairs remain, so there is no infinite chain.\n"
            "Whether the rules are orthogonal was not decided.\n");
}

}  // namespace
}  // namespace prover
