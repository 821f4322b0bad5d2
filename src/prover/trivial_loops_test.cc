/*
 * Tests the search for one-rule loops and the check that a loop is real. The first test compares
 * each field of the loop found with a table and then passes the loop to LoopHolds; the second
 * expects no loop. The last starts from a loop that LoopHolds accepts and damages a copy in one
 * way per row, expecting a particular reason for each refusal.
 */
#include "prover/trivial_loops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "prover/loop_check.h"
#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

// "x:=a y:=g(b)", by the variables' names.
std::string AssignmentText(const Context& context, const Substitution& sigma) {
  // Sorted by name, so the text does not depend on how variables are numbered or how the
  // substitution orders them.
  std::map<std::string, std::string> by_name;
  for (const auto& [variable, term] : sigma) {
    by_name.emplace(context.signature.variable_name(variable), TermText(context.terms, context.signature, term));
  }
  std::string out;
  for (const auto& [variable, term] : by_name) out += (out.empty() ? "" : " ") + variable + ":=" + term;
  return out;
}

TEST(ProverTrivialLoops, ARuleThatLoopsByItself) {
  struct Case {
    const char* name;
    std::string rules;
    uint32_t rule;  // the rule of the one step, from 0
    std::string term;
    std::string extra;
    Position position;
  };
  // With g(x) -> h(x,y), y is given g(x), so g(x) becomes h(x,g(x)) and holds itself at position
  // 2. With f(x) -> g(x,h(z),y,z), z is met before y, so z gets f(x) and y stands for itself; the
  // first z is at 2,1, argument 1 of argument 2. For x -> a the term a rewrites to itself, so the
  // position is the root, written as the empty list.
  const std::vector<Case> cases = {
      {"a variable on the left", "(VAR x)\n(RULES\n x -> f(x)\n)\n", 0, "f(x)", "", {1}},
      {"a variable on the left, found deep", "(VAR x)\n(RULES\n x -> f(a,g(b,x))\n)\n", 0,
       "f(a,g(b,x))", "", {2, 2}},
      {"a variable on the left that the right lacks", "(VAR x)\n(RULES\n x -> a\n)\n", 0, "a", "", {}},
      {"a variable on the left, another on the right only", "(VAR x y)\n(RULES\n x -> f(y,x)\n)\n", 0,
       "f(y,x)", "y:=y", {2}},
      {"a variable on the right only, after a rule that does not loop",
       "(VAR x y)\n(RULES\n f(a) -> b\n g(x) -> h(x,y)\n)\n", 1, "g(x)", "y:=g(x)", {2}},
      {"the first variable of the right only is given the left side",
       "(VAR x y z)\n(RULES\n f(x) -> g(x,h(z),y,z)\n)\n", 0, "f(x)", "y:=y z:=f(x)", {2, 1}},
      {"the first rule that loops",
       "(VAR x y)\n(RULES\n f(s(x)) -> f(x)\n g(x) -> y\n y -> a\n)\n", 1, "g(x)", "y:=g(x)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    const std::vector<Rule> rules = test::ReadRules(c.rules, context);
    const std::optional<Loop> loop = TrivialLoop(context, rules);
    ASSERT_TRUE(loop.has_value());
    EXPECT_EQ(TermText(context.terms, context.signature, loop->term), c.term);
    // Must stop the test on failure, as the lines below read step 0.
    ASSERT_EQ(loop->steps.size(), 1u);
    EXPECT_EQ(loop->steps.at(0).rule, c.rule);
    EXPECT_EQ(loop->steps.at(0).position, Position{});
    EXPECT_EQ(AssignmentText(context, loop->steps.at(0).extra), c.extra);
    EXPECT_EQ(loop->position, c.position);
    // The starting term comes back unchanged inside the last one, so no variable needs replacing.
    EXPECT_TRUE(loop->substitution.empty());
    EXPECT_FALSE(loop->found_by.empty());
    std::string why;
    EXPECT_TRUE(LoopHolds(context.terms, rules, *loop, why)) << why;
  }
}

TEST(ProverTrivialLoops, NoneWhenEveryRuleIsProper) {
  Context context;
  const std::vector<Rule> rules =
      test::ReadRules("(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n f(x) -> f(x)\n)\n", context);
  // The rule f(x) -> f(x) does loop, but it has no variable as its left side and none on the right
  // only, and those are the two shapes TrivialLoop looks for.
  EXPECT_FALSE(TrivialLoop(context, rules).has_value());
}

// A loop worked out by hand, with a variable of the right side only and a
// substitution: f(x) -> g(x,b) -> h(f(s(x))), which holds f(x) under x:=s(x).
// Each row breaks it in one way.
TEST(ProverTrivialLoops, LoopHoldsRefusesATamperedLoop) {
  Context context;
  const std::vector<Rule> rules =
      test::ReadRules("(VAR x y)\n(RULES\n f(x) -> g(x,y)\n g(x,b) -> h(f(s(x)))\n)\n", context);
  Terms& terms = context.terms;
  Signature& signature = context.signature;
  const VarId x = *signature.FindVariable("x");
  const VarId y = *signature.FindVariable("y");
  // Dereferences the result at once, so it serves only symbols that the rules above have already
  // brought into the signature; a and c occur in no rule and are interned instead.
  const auto symbol = [&](const char* name, uint32_t arity) { return *signature.Find(name, arity); };
  const TermId vx = terms.Var(x);
  const TermId a = terms.App(signature.Intern("a", 0), {});
  const TermId b = terms.App(symbol("b", 0), {});
  const TermId c = terms.App(signature.Intern("c", 0), {});
  const TermId sx = terms.App(symbol("s", 1), {vx});
  // Step 1 uses rule 0 at the root with y:=b and gives g(x,b); step 2 uses rule 1 at the root and
  // gives h(f(s(x))). Position 1 of that is f(s(x)), the first term under x:=s(x).
  const Loop holds{terms.App(symbol("f", 1), {vx}),
                   {{0, {}, {{y, b}}}, {1, {}, {}}},
                   {1},
                   {{x, sx}},
                   "by hand"};
  std::string why;
  // If the untouched loop were refused, the refusals below would prove nothing about the changes.
  ASSERT_TRUE(LoopHolds(terms, rules, holds, why)) << why;

  struct Case {
    const char* name;
    std::function<void(Loop&)> tamper;
    std::string why;
  };
  // Rules count from 0 and the messages' steps from 1, so rule 2 is past the end and steps.at(1)
  // is reported as step 2. With y:=c the first step still works but yields g(x,c), which rule 1
  // cannot match, hence the blame on step 2. With x:=s(s(x)) the first term becomes f(s(s(x))),
  // while the last holds f(s(x)). Without the second step the last term is g(x,b), whose argument
  // 1 is x.
  const std::vector<Case> cases = {
      {"no step", [](Loop& loop) { loop.steps.clear(); }, "the loop has no step"},
      {"a rule that is not there", [](Loop& loop) { loop.steps.at(0).rule = 2; }, "step 1 names no rule"},
      {"a position that is not there", [](Loop& loop) { loop.steps.at(1).position = {3}; },
       "step 2 is at no position of the term"},
      {"the other rule", [](Loop& loop) { loop.steps.at(0).rule = 1; },
       "step 1: the subterm is no instance of the rule's left-hand side"},
      {"a step below the redex", [](Loop& loop) { loop.steps.at(1).position = {1}; },
       "step 2: the subterm is no instance of the rule's left-hand side"},
      {"no term for the variable of the right only", [](Loop& loop) { loop.steps.at(0).extra.clear(); },
       "step 1 gives no term for a variable of the right-hand side only"},
      {"the wrong term for it", [&](Loop& loop) { loop.steps.at(0).extra.at(y) = c; },
       "step 2: the subterm is no instance of the rule's left-hand side"},
      {"a term for a variable of the left", [&](Loop& loop) { loop.steps.at(1).extra.emplace(x, a); },
       "step 2 gives a term for a variable of the left-hand side"},
      {"a term for a variable of neither side",
       [&](Loop& loop) { loop.steps.at(1).extra.emplace(y, a); },
       "step 2 gives a term for a variable that the right-hand side lacks"},
      {"the wrong substitution", [&](Loop& loop) { loop.substitution.at(x) = terms.App(symbol("s", 1), {sx}); },
       "the last term does not hold the first under the substitution"},
      {"no substitution", [](Loop& loop) { loop.substitution.clear(); },
       "the last term does not hold the first under the substitution"},
      {"the root as the loop's position", [](Loop& loop) { loop.position = {}; },
       "the last term does not hold the first under the substitution"},
      {"a loop position that is not there", [](Loop& loop) { loop.position = {2}; },
       "the loop's position is no position of the last term"},
      {"one step too few", [](Loop& loop) { loop.steps.pop_back(); },
       "the last term does not hold the first under the substitution"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row changes its own copy, so the damage does not add up from row to row.
    Loop loop = holds;
    row.tamper(loop);
    std::string reason;
    EXPECT_FALSE(LoopHolds(terms, rules, loop, reason));
    // The reason is compared as well, so that a loop refused on some other ground does not pass.
    EXPECT_EQ(reason, row.why);
  }
}

}  // namespace
}  // namespace prover
