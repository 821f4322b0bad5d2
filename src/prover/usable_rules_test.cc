/*
 * Checks the search for usable rules and the question an order answers for it. The first two tests
 * read rules and pairs from text, run UsableRules and turn the result back into text, so that a
 * failure shows the rules themselves. The second of them passes a `looks` of its own, which keeps
 * it independent of OrderLooksAt. The last test builds two orders by hand and asks OrderLooksAt
 * directly, without terms or rules.
 */
#include "prover/usable_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "prover/input_system.h"
#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

TEST(ProverUsableRules, ClosedUnderTheRightSidesOfUsableRules) {
  struct Case {
    const char* name;
    std::string rules;
    std::string pairs;
    std::vector<std::string> usable;
  };
  // In the first case F(f(x)) gives the symbols F and f. No rule has the root F; the rule of f
  // brings g and that of g brings h, while k is never met, so three of the four rules are left.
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
    const std::vector<Rule> rules = test::ReadRules(c.rules, context);
    // The pairs are read into the context of the rules, so that an f of the same arity is the same
    // symbol in both: the search compares symbol ids, not names.
    const std::vector<Rule> pairs = test::ReadRules(c.pairs, context);
    std::vector<std::string> usable;
    for (const Rule& rule : UsableRules(context.terms, pairs, rules)) {
      usable.push_back(RuleText(context.terms, context.signature, rule));
    }
    // Comparing whole vectors checks the order of the rules and that none is returned twice, not
    // just which ones are found.
    EXPECT_EQ(usable, c.usable);
  }
}

// Only the arguments an order looks at lead to usable rules: here f's
// second argument and g's only one are ignored.
TEST(ProverUsableRules, ThroughTheArgumentsLookedAtOnly) {
  struct Case {
    const char* name;
    std::string pairs;
    std::vector<std::string> usable;
  };
  // The right-hand side g(h(x)) puts h under g, whose argument is ignored below, so the rule of h
  // is usable in none of the cases although f's rule is in two.
  const std::string rules = "(VAR x y)\n(RULES\n f(x,y) -> g(h(x))\n g(x) -> x\n h(x) -> x\n k(x) -> x\n)\n";
  const std::vector<Case> cases = {
      {"the root is looked at", "(VAR x)\n(RULES\n F(x) -> F(g(k(x)))\n)\n", {"g(x) -> x"}},
      {"an ignored argument of a pair", "(VAR x)\n(RULES\n F(x) -> F(f(x,k(x)))\n)\n",
       {"f(x,y) -> g(h(x))", "g(x) -> x"}},
      {"an argument looked at", "(VAR x)\n(RULES\n F(x) -> F(f(k(x),x))\n)\n",
       {"f(x,y) -> g(h(x))", "g(x) -> x", "k(x) -> x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    const std::vector<Rule> all = test::ReadRules(rules, context);
    const std::vector<Rule> pairs = test::ReadRules(c.pairs, context);
    const SymbolId f = *context.signature.Find("f", 2);
    const SymbolId g = *context.signature.Find("g", 1);
    // F is not named here, so its argument is looked at and the search gets into the pairs at all.
    // In F(g(k(x))) it then reaches g, whose rule is usable, but stops above k.
    const LooksAt looks = [&](SymbolId symbol, uint32_t argument) {
      return !(symbol == f && argument == 1) && symbol != g;
    };
    std::vector<std::string> usable;
    for (const Rule& rule : UsableRules(context.terms, pairs, all, looks)) {
      usable.push_back(RuleText(context.terms, context.signature, rule));
    }
    EXPECT_EQ(usable, c.usable);
  }
}

// What an order looks at: a coefficient other than 0 in some form, an
// argument its filter keeps or collapses to; a symbol it does not list,
// every argument.
TEST(ProverUsableRules, WhatAnOrderLooksAt) {
  // OrderLooksAt only compares ids, so three different numbers do without a signature.
  const SymbolId f = 3, g = 4, unlisted = 5;
  // Either form of f has one coefficient 0, at different arguments: both arguments are looked at,
  // but each through one form alone, so testing a single form would fail a row below. The only
  // form of g has 0 at both.
  const Order polynomial{PolynomialOrder{{SymbolValue{f, {LinearForm{0, {0, 1}}, LinearForm{-1, {2, 0}}}},
                                          SymbolValue{g, {LinearForm{1, {0, 0}}}}}}};
  // The filter counts from 1: f keeps 2, which is argument 1 of the rows below, and g collapses to
  // 1, which is argument 0.
  const Order path{PathOrder{{FilterEntry{f, false, 0, {2}}, FilterEntry{g, true, 1, {}}}, {}, {}}};
  struct Case {
    const Order* order;
    SymbolId symbol;
    uint32_t argument;
    bool looks;
  };
  const std::vector<Case> cases = {
      {&polynomial, f, 0, true},  {&polynomial, f, 1, true},  {&polynomial, g, 0, false},
      {&polynomial, g, 1, false}, {&polynomial, unlisted, 0, true}, {&path, f, 0, false},
      {&path, f, 1, true},        {&path, g, 0, true},        {&path, g, 1, false},
      {&path, unlisted, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrderLooksAt(*c.order, c.symbol, c.argument), c.looks)
        << (c.order == &path ? "path order" : "polynomial") << " symbol " << c.symbol << " argument " << c.argument;
  }
}

}  // namespace
}  // namespace prover
