/*
 * Takes claims about orthogonality that the search has made, spoils them and expects the check to
 * refuse each for the stated reason. Two further tests cover a claim that decides nothing and a
 * deadline already passed. Rules are parsed into a test world, the search makes its claim there,
 * and the check gets the same context, because the terms in a claim are ids into that context's
 * tables.
 */
#include "prover/orthogonality_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "prover/normal_forms.h"
#include "prover/orthogonality.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

// The claim the search makes for `rules`, with the normal forms of its
// critical pair, as a YES would give them; the tests then spoil it.
OrthogonalityClaim Found(Context& context, const std::vector<Rule>& rules) {
  OrthogonalityClaim claim = FindOrthogonality(context, rules, Deadline{});
  if (claim.kind == Orthogonality::kOverlap) {
    // The edits below that reach through normal_forms need it filled, so their rules must reach
    // normal forms within these 1000 steps and this size.
    claim.overlap.normal_forms = NormalForms(context.terms, rules, claim.overlap.by_outer, claim.overlap.by_inner,
                                             {.max_steps = 1000, .max_size = 1000}, Deadline{});
  }
  return claim;
}

// Each claim made wrong in one way, on systems of the table above.
TEST(OrthogonalityCheck, RefusesWhatItsOwnComputationDoesNotShow) {
  struct Wrong {
    const char* name;
    std::string rules;
    bool terminates;
    // Null leaves the claim as the search made it; such a case is wrong through `terminates`
    // alone.
    void (*edit)(OrthogonalityClaim&);
    std::string reason;  // a part of what the check says
  };
  // Rules are indexed from 0 but positions count arguments from 1, so {0} names no subterm. With
  // g(f(f(x)),f(y)) and f(a), the second rule overlaps at both [1,1] and [2], and [2] comes first
  // because it is shorter. For f(a) -> b and f(x) -> c the term is f(a), by_outer is c and
  // by_inner is b; once b -> c is added, b is no normal form.
  const Wrong wrongs[] = {
      {"orthogonal where two rules overlap", "f(a) -> b\nf(x) -> c", true,
       [](OrthogonalityClaim& c) { c.kind = Orthogonality::kOrthogonal; }, "two rules overlap"},
      {"orthogonal where a rule is not left-linear", "eq(x,x) -> t", true,
       [](OrthogonalityClaim& c) { c.kind = Orthogonality::kOrthogonal; }, "a rule is not left-linear"},
      {"overlap in the other order at the root", "f(a) -> b\nf(x) -> c", true,
       [](OrthogonalityClaim& c) { std::swap(c.overlap.inner, c.overlap.outer); }, "is not the first"},
      {"a longer position than the first", "g(f(f(x)),f(y)) -> x\nf(a) -> b", true,
       [](OrthogonalityClaim& c) { c.overlap.position = {1, 1}; }, "is not the first"},
      {"a position further right", "g(f(x),f(y)) -> x\nf(a) -> b", true,
       [](OrthogonalityClaim& c) { c.overlap.position = {2}; }, "is not the first"},
      {"a position of no subterm", "g(f(x),f(y)) -> x\nf(a) -> b", true,
       [](OrthogonalityClaim& c) { c.overlap.position = {0}; }, "is not the first"},
      {"a position past a variable", "g(f(x),f(y)) -> x\nf(a) -> b", true,
       [](OrthogonalityClaim& c) { c.overlap.position = {1, 1, 1}; }, "is not the first"},
      {"the critical pair swapped", "f(a) -> b\nf(x) -> c", true,
       [](OrthogonalityClaim& c) { std::swap(c.overlap.by_outer, c.overlap.by_inner); },
       "critical pair is not the one of the most general unifier"},
      {"the overlapped term not the unifier's", "f(g(x)) -> x\ng(a) -> b", true,
       [](OrthogonalityClaim& c) { c.overlap.term = c.overlap.by_inner; },
       "critical pair is not the one of the most general unifier"},
      {"normal forms for rules not shown to terminate", "f(a) -> b\nf(x) -> c", false, nullptr,
       "not shown to terminate"},
      {"a normal form that rewrites", "f(a) -> b\nf(x) -> c\nb -> c", true,
       [](OrthogonalityClaim& c) { c.overlap.normal_forms->second = c.overlap.by_inner; }, "can be rewritten"},
      {"the normal forms swapped", "f(a) -> b\nf(x) -> c", true,
       [](OrthogonalityClaim& c) { std::swap(c.overlap.normal_forms->first, c.overlap.normal_forms->second); },
       "not the one innermost rewriting reaches"},
      {"not the first rule that is not left-linear", "eq(x,x) -> t\nf(x,x) -> t", true,
       [](OrthogonalityClaim& c) { c.rule = 1; }, "not the first that is not left-linear"},
      {"a rule said not left-linear that is", "f(x) -> a", true,
       [](OrthogonalityClaim& c) { c = {Orthogonality::kNotLeftLinear, 0, {}}; },
       "not the first that is not left-linear"},
      {"an overlap where a rule is not left-linear", "f(x,x) -> a\nf(a,y) -> b", true,
       [](OrthogonalityClaim& c) {
         // The search stops at f(x,x), so the overlap is put in by hand. The two left-hand sides
         // do unify at the root, into f(a,a), but the term and pair stay unset: the refusal must
         // come from the rule that is not left-linear.
         c.kind = Orthogonality::kOverlap;
         c.overlap.inner = 1;
         c.overlap.outer = 0;
       },
       "comes before any overlap"},
  };
  for (const Wrong& wrong : wrongs) {
    SCOPED_TRACE(wrong.name);
    // A new world for each case keeps its symbols and terms out of the next.
    test::World world;
    const std::vector<Rule> rules = world.Rules(wrong.rules);
    OrthogonalityClaim claim = Found(world.context, rules);
    if (wrong.edit != nullptr) wrong.edit(claim);
    std::string why;
    EXPECT_FALSE(OrthogonalityHolds(world.context, rules, claim, wrong.terminates, why));
    // Matching the reason as well keeps a case from passing because the check refused it on other
    // grounds.
    EXPECT_NE(why.find(wrong.reason), std::string::npos) << why;
  }
}

// These rules both overlap and break left-linearity, yet a default claim asserts neither, so it
// holds even with `terminates` false.
TEST(OrthogonalityCheck, AnUndecidedClaimHoldsOfAnySystem) {
  test::World world;
  const std::vector<Rule> rules = world.Rules("f(a) -> b\nf(x) -> c\neq(x,x) -> t");
  std::string why;
  EXPECT_TRUE(OrthogonalityHolds(world.context, rules, OrthogonalityClaim{}, false, why)) << why;
}

TEST(OrthogonalityCheck, ADeadlinePassedSaysNothingOfTheClaim) {
  test::World world;
  const std::vector<Rule> rules = world.Rules("f(a) -> b\nf(x) -> c");
  const OrthogonalityClaim claim = Found(world.context, rules);
  // The earliest time the clock can express has passed before the check starts, so the result
  // doesn't depend on how fast the test runs.
  const Deadline passed{Clock::time_point::min()};
  std::string why;
  EXPECT_EQ(CheckOrthogonality(world.context, rules, claim, true, passed, why), ClaimCheck::kCut);
  EXPECT_NE(why.find("the time ran out"), std::string::npos) << why;
  OrthogonalityClaim wrong = claim;
  wrong.kind = Orthogonality::kOrthogonal;
  EXPECT_EQ(CheckOrthogonality(world.context, rules, wrong, true, passed, why), ClaimCheck::kCut);
  // The same two claims without a limit now get opposite answers, which shows that the cuts above
  // came from the deadline alone.
  EXPECT_EQ(CheckOrthogonality(world.context, rules, claim, true, Deadline{}, why), ClaimCheck::kHolds) << why;
  EXPECT_EQ(CheckOrthogonality(world.context, rules, wrong, true, Deadline{}, why), ClaimCheck::kFails);
}

}  // namespace
}  // namespace prover
