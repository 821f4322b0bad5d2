#include "prover/usable_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prover/input_system.h"
#include "prover/term_text.h"

namespace prover {
namespace {

std::vector<Rule> Read(const std::string& text, Context& context) {
  InputSystem system;
  plain::InputFault fault;
  EXPECT_TRUE(ReadSystem(text, context, system, fault)) << fault.what;
  return system.rules;
}

TEST(ProverUsableRules, ClosedUnderTheRightSidesOfUsableRules) {
  struct Case {
    const char* name;
    std::string rules;
    std::string pairs;
    std::vector<std::string> usable;
  };
  const std::vector<Case> cases = {
      {"through right-hand sides, an unreachable symbol left out",
       "(VAR x)\n(RULES\n f(x) -> g(x)\n k(x) -> x\n g(x) -> h(x)\n h(a) -> a\n)\n",
       "(VAR x)\n(RULES\n F(s(x)) -> F(f(x))\n)\n",
       {"f(x) -> g(x)", "g(x) -> h(x)", "h(a) -> a"}},
      {"in the order of the rules, not the order found",
       "(VAR x)\n(RULES\n h(a) -> a\n g(x) -> h(x)\n f(x) -> g(x)\n)\n",
       "(VAR x)\n(RULES\n F(s(x)) -> F(f(x))\n)\n",
       {"h(a) -> a", "g(x) -> h(x)", "f(x) -> g(x)"}},
      {"every rule of a usable symbol",
       "(VAR x y)\n(RULES\n plus(0,y) -> y\n times(0,y) -> 0\n plus(s(x),y) -> s(plus(x,y))\n)\n",
       "(VAR x y)\n(RULES\n T(s(x),y) -> T(x,plus(y,y))\n)\n",
       {"plus(0,y) -> y", "plus(s(x),y) -> s(plus(x,y))"}},
      {"a symbol below a constructor",
       "(VAR x)\n(RULES\n f(x) -> x\n g(x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(x) -> F(c(c(g(x))))\n)\n",
       {"g(x) -> x"}},
      {"symbols of the left-hand sides of pairs do not count",
       "(VAR x)\n(RULES\n f(x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(f(x)) -> F(x)\n)\n",
       {}},
      {"rules that call each other",
       "(VAR x)\n(RULES\n f(s(x)) -> g(x)\n g(s(x)) -> f(x)\n k(x) -> f(x)\n)\n",
       "(VAR x)\n(RULES\n F(x) -> G(g(x))\n)\n",
       {"f(s(x)) -> g(x)", "g(s(x)) -> f(x)"}},
      {"the same name with another arity is another symbol",
       "(VAR x)\n(RULES\n f(x) -> x\n f(x,x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(x) -> F(f(x,x))\n)\n",
       {"f(x,x) -> x"}},
      {"several pairs",
       "(VAR x)\n(RULES\n f(x) -> x\n g(x) -> x\n h(x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(x) -> G(h(x))\n G(x) -> F(f(x))\n)\n",
       {"f(x) -> x", "h(x) -> x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    const std::vector<Rule> rules = Read(c.rules, context);
    const std::vector<Rule> pairs = Read(c.pairs, context);
    std::vector<std::string> usable;
    for (const Rule& rule : UsableRules(context.terms, pairs, rules)) {
      usable.push_back(RuleText(context.terms, context.signature, rule));
    }
    EXPECT_EQ(usable, c.usable);
  }
}

}  // namespace
}  // namespace prover
