/*
 * Tests the exact comparison first and then the search that relies on it. Tables of single rules,
 * entry lists and whole reduction pairs fix what PathOrderGreater, PathOrderWellFormed and
 * PathOrderHolds answer, down to the text of the failure. The search is then run on small problems
 * read from text, and its orders are passed back through the comparison. A brute-force enumeration
 * of small orders serves as the reference for whether an order exists at all. The last tests cover
 * repeatability and giving up. Symbols are known by name, so a test reads its rules before it
 * builds an order over them.
 */
#include "prover/path_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "prover/term_text.h"
#include "prover/test_systems.h"
#include "prover/usable_rules.h"

namespace prover {
namespace {

// Rules and pairs read from text into one context; upper-case names of
// pairs are tuple symbols.
class World : public test::World {
 public:
  using test::World::World;

  // EXPECT_EQ does not stop the test, so a text that yields no rule returns an empty Rule instead
  // of reaching at(0).
  Rule OneRule(const std::string& text) {
    const std::vector<Rule> rules = Rules(text);
    EXPECT_EQ(rules.size(), 1u) << text;
    return rules.empty() ? Rule{} : rules.at(0);
  }

  // The symbol of this name; the tests give no name two arities.
  SymbolId Named(const std::string& name) const {
    // A symbol is found only after a text that uses it has been read. The first match wins, and an
    // unknown name records a failure and yields symbol 0, so the caller carries on with a wrong
    // symbol but the test still fails.
    for (SymbolId f = 0; f < context.signature.symbol_count(); ++f) {
      if (context.signature.symbol(f).name == name) return f;
    }
    ADD_FAILURE() << "no symbol " << name;
    return 0;
  }
};

// An order by the names of its symbols.
struct OrderSpec {
  // Each field has a default, so a case can name just the ones it needs. A symbol left out of all
  // of them has level 0, keeps its arguments and compares them left to right.
  std::vector<std::pair<std::string, int64_t>> levels = {};
  std::vector<std::pair<std::string, uint32_t>> collapse = {};
  std::vector<std::pair<std::string, std::vector<uint32_t>>> keep = {};
  // Positions among the arguments kept, counted from 1 and listed in the order they are compared:
  // {2, 1} looks at the second kept argument first.
  std::vector<std::pair<std::string, std::vector<uint32_t>>> lex = {};
  std::vector<std::string> multiset = {};
};

// Specs list symbols in whatever order reads well, while PathOrderWellFormed wants increasing
// numbers. Sorting does not hide a symbol given twice, since its entries end up side by side and
// are still refused.
template <typename Entry>
void BySymbol(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.symbol < b.symbol; });
}

// `collapse` and `keep` both feed the filter list, and `lex` and `multiset` both feed the status
// list, so a symbol may stand in only one of each two. Every name must already be in the world's
// signature.
PathOrder Built(const World& world, const OrderSpec& spec) {
  PathOrder order;
  for (const auto& [name, level] : spec.levels) order.precedence.push_back({world.Named(name), level});
  for (const auto& [name, argument] : spec.collapse) order.filter.push_back({world.Named(name), true, argument, {}});
  for (const auto& [name, kept] : spec.keep) order.filter.push_back({world.Named(name), false, 0, kept});
  for (const auto& [name, permutation] : spec.lex) order.status.push_back({world.Named(name), false, permutation});
  for (const std::string& name : spec.multiset) order.status.push_back({world.Named(name), true, {}});
  BySymbol(order.filter);
  BySymbol(order.precedence);
  BySymbol(order.status);
  return order;
}

TEST(PathOrderGreater, TermPairs) {
  struct Case {
    const char* rule;  // s -> t
    OrderSpec order;
    // Both answers are stated because they differ exactly where the filtered sides are equal: x ->
    // x is weak but not strict, and so is f(x,y) -> f(x,z) when f keeps only its first argument.
    bool weak;    // s >= t
    bool strict;  // s > t
  };
  // In the ack rule, read left to right, s(x) > x decides the first argument. The left side must
  // also be above ack(s(x),y): there the first arguments are equal and s(y) > y decides. With the
  // status {2, 1}, s(y) meets ack(s(x),y) first, and as s is not above ack the rule fails.
  const std::vector<Case> cases = {
      {"f(x) -> x", {}, true, true},
      {"x -> x", {}, true, false},
      {"x -> f(x)", {}, false, false},
      {"f(x,y) -> f(x,y)", {}, true, false},
      {"f(g(x)) -> g(x)", {}, true, true},
      // Precedence: only a greater level is above, different symbols of one
      // level are not compared, and levels may be negative.
      {"f(x) -> g(x)", {}, false, false},
      {"f(x) -> g(x)", {.levels = {{"f", 1}}}, true, true},
      {"f(x) -> g(x)", {.levels = {{"g", 1}}}, false, false},
      {"f(x) -> g(x)", {.levels = {{"f", 1}, {"g", 1}}}, false, false},
      {"f(x) -> g(x)", {.levels = {{"f", -1}, {"g", -2}}}, true, true},
      {"f(x) -> g(y)", {.levels = {{"f", 1}}}, false, false},
      {"f(g(x)) -> g(f(x))", {.levels = {{"f", 1}}}, true, true},
      {"g(x) -> f(g(x))", {.levels = {{"g", 1}}}, false, false},
      // Lexicographic: at the first argument that differs, and s above
      // every argument of t.
      {"ack(s(x),s(y)) -> ack(x,ack(s(x),y))", {}, true, true},
      {"ack(s(x),s(y)) -> ack(x,ack(s(x),y))", {.lex = {{"ack", {2, 1}}}}, false, false},
      {"ack(s(x),s(y)) -> ack(x,ack(s(x),y))", {.multiset = {"ack"}}, false, false},
      {"f(x,s(y)) -> f(x,y)", {}, true, true},
      {"f(s(x),y) -> f(x,s(y))", {}, false, false},
      {"f(s(x),y) -> f(x,s(y))", {.levels = {{"f", 1}}}, true, true},
      {"f(x,y,s(z)) -> f(s(x),y,z)", {.levels = {{"f", 1}}, .lex = {{"f", {3, 1, 2}}}}, true, true},
      {"f(x,y,s(z)) -> f(s(x),y,z)", {.lex = {{"f", {3, 1, 2}}}}, false, false},
      {"f(x,y,s(z)) -> f(s(x),y,z)", {.levels = {{"f", 1}}}, false, false},
      // The status's order is of the arguments kept: 2 is the third here.
      {"f(x,y,s(z)) -> f(s(x),y,z)", {.levels = {{"f", 1}}, .keep = {{"f", {1, 3}}}}, false, false},
      {"f(x,y,s(z)) -> f(s(x),y,z)", {.levels = {{"f", 1}}, .keep = {{"f", {1, 3}}}, .lex = {{"f", {2, 1}}}},
       true, true},
      // Multisets: each argument matched once, by an equal one.
      {"f(s(x),y) -> f(y,x)", {.multiset = {"f"}}, true, true},
      {"f(s(x),y) -> f(y,x)", {}, false, false},
      {"f(s(x),y) -> f(y,x)", {.lex = {{"f", {2, 1}}}}, false, false},
      {"f(x,y) -> f(y,x)", {.multiset = {"f"}}, false, false},
      {"f(x,y) -> f(x,x)", {.multiset = {"f"}}, false, false},
      {"f(s(x),y) -> f(x,x)", {.multiset = {"f"}}, true, true},
      {"f(s(x),s(x)) -> f(x,s(x))", {.multiset = {"f"}}, true, true},
      {"f(s(x),y,z) -> f(z,u,x)", {.keep = {{"f", {1, 3}}}, .multiset = {"f"}}, true, true},
      // Filters: collapsing, and the empty list.
      {"g(x,y) -> y", {.collapse = {{"g", 1}}}, false, false},
      {"g(x,y) -> y", {.collapse = {{"g", 2}}}, true, false},
      {"h(s(x)) -> s(h(x))", {.collapse = {{"h", 1}}}, true, false},
      {"f(s(x)) -> f(g(x,y))", {}, false, false},
      {"f(s(x)) -> f(g(x,y))", {.collapse = {{"g", 1}}}, true, true},
      {"f(x,y) -> f(y,x)", {.keep = {{"f", {1}}}}, false, false},
      {"f(x,y) -> f(x,z)", {.keep = {{"f", {1}}}}, true, false},
      {"f(x,y) -> f(y,z)", {.keep = {{"f", {}}}}, true, false},
      {"f(x) -> y", {.keep = {{"f", {}}}}, false, false},
      {"s(f(x)) -> f(y)", {.keep = {{"f", {}}}}, true, true},
      {"s(f(x)) -> f(y)", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // A fresh world for each case lets f have one argument in one rule and two in the next without
    // Named meeting two symbols of one name.
    World world;
    const Rule rule = world.OneRule(c.rule);
    const PathOrder order = Built(world, c.order);
    std::string why;
    // PathOrderGreater answers false for an order that is not well formed, so without this stop a
    // mistyped spec would pass every case that expects false.
    ASSERT_TRUE(PathOrderWellFormed(world.context.signature, order, why)) << why;
    // With f above s and f keeping {1, 3}, f(x,y,s(z)) and f(s(x),y,z) are compared as f(x,s(z))
    // and f(s(x),z). Left to right, x against s(x) fails; with the status {2, 1}, s(z) > z
    // decides, and f being above s covers the argument s(x).
    EXPECT_EQ(PathOrderGreater(world.context, order, rule.lhs, rule.rhs, false), c.weak);
    EXPECT_EQ(PathOrderGreater(world.context, order, rule.lhs, rule.rhs, true), c.strict);
  }
}

TEST(PathOrderWellFormed, Entries) {
  World world;
  // This one rule gives f one argument and g two, the arities against which the lists below are
  // valid or not.
  const Rule rule = world.OneRule("f(g(x,y)) -> x");
  const SymbolId f = world.Named("f");
  const SymbolId g = world.Named("g");
  // The cases write their entries with f before g as the increasing order, so they mean what their
  // names say only if f has the smaller number.
  ASSERT_LT(f, g);
  struct Case {
    const char* name;
    PathOrder order;
    bool well_formed;
    // f(g(x,y)) > x by the subterm case under any filter that keeps x in
    // g, and never under an order that is not well formed.
    bool greater = false;
  };
  // Each order lists its filter, precedence and status in turn. In "every kind", f collapses and g
  // keeps only {2}, so f(g(x,y)) becomes g(y); x is gone, and the order is well formed yet not
  // greater.
  const std::vector<Case> cases = {
      {"no entries", {}, true, true},
      {"every kind", {{{f, true, 1, {}}, {g, false, 0, {2}}}, {{f, 3}, {g, -1}}, {{g, false, {1}}}}, true},
      {"a permutation", {{}, {}, {{g, false, {2, 1}}}}, true, true},
      {"a multiset", {{}, {}, {{g, true, {}}}}, true, true},
      {"the empty list and its status", {{{g, false, 0, {}}}, {}, {{g, false, {}}}}, true},
      {"a precedence for a collapsing symbol", {{{f, true, 1, {}}}, {{f, 2}}, {}}, true, true},
      {"a filter twice", {{{f, false, 0, {1}}, {f, false, 0, {1}}}, {}, {}}, false},
      {"filters out of order", {{{g, false, 0, {1}}, {f, false, 0, {1}}}, {}, {}}, false},
      {"a level twice", {{}, {{f, 1}, {f, 2}}, {}}, false},
      {"a status twice", {{}, {}, {{g, true, {}}, {g, true, {}}}}, false},
      {"an unknown symbol", {{}, {{999, 1}}, {}}, false},
      {"a collapse to argument 0", {{{f, true, 0, {}}}, {}, {}}, false},
      {"a collapse past the arguments", {{{f, true, 2, {}}}, {}, {}}, false},
      {"a collapse with a list", {{{g, true, 1, {2}}}, {}, {}}, false},
      {"a list with an argument", {{{g, false, 1, {2}}}, {}, {}}, false},
      {"a list decreasing", {{{g, false, 0, {2, 1}}}, {}, {}}, false},
      {"a list repeating", {{{g, false, 0, {1, 1}}}, {}, {}}, false},
      {"a list past the arguments", {{{g, false, 0, {3}}}, {}, {}}, false},
      {"a list with argument 0", {{{g, false, 0, {0}}}, {}, {}}, false},
      {"a status short", {{}, {}, {{g, false, {1}}}}, false},
      {"a status repeating", {{}, {}, {{g, false, {1, 1}}}}, false},
      {"a status past the arguments", {{}, {}, {{g, false, {2, 3}}}}, false},
      {"a status of the arguments, not the kept ones", {{{g, false, 0, {2}}}, {}, {{g, false, {1, 2}}}}, false},
      {"a status of a collapsing symbol", {{{g, true, 1, {}}}, {}, {{g, false, {}}}}, false},
      {"a multiset with an order", {{}, {}, {{g, true, {1, 2}}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(PathOrderWellFormed(world.context.signature, c.order, why), c.well_formed) << why;
    // `why` must stay empty on success as well as be filled on failure.
    EXPECT_EQ(why.empty(), c.well_formed);
    EXPECT_EQ(PathOrderGreater(world.context, c.order, rule.lhs, rule.rhs, true), c.greater);
  }
}

TEST(PathOrderHolds, WhatAReductionPairNeeds) {
  World world({{"F", 1}});
  const std::vector<Rule> pairs = world.Rules("F(s(x)) -> F(p(x))");
  const std::vector<Rule> usable = world.Rules("p(x) -> x");
  world.Rules("h(x) -> x");  // a symbol the problem does not hold
  const SymbolId c = world.context.signature.Fresh("c", 2, SymbolKind::kFresh);
  const SymbolId one = world.context.signature.Fresh("one", 1, SymbolKind::kFresh);
  // F(s(x)) > F(p(x)) then holds: the heads are equal, and s(x) > p(x) because s is above p and
  // s(x) > x. The rule p(x) -> x needs no level, since x is an argument of p(x).
  const OrderSpec s_above_p{.levels = {{"s", 1}}};
  struct Case {
    const char* name;
    OrderSpec order;
    std::vector<Rule> removed;
    SymbolId c;
    std::string why;  // empty where it holds
  };
  // The text expected is that of the first test to fail, so the order of tests in PathOrderHolds
  // matters here. With p keeping nothing, p >= x fails among the usable rules before a pair is
  // looked at. With s and p both collapsed, the pair becomes F(x) against F(x), which is equal and
  // so not strict.
  const std::vector<Case> cases = {
      {"s above p", s_above_p, pairs, c, ""},
      {"c above all, compared as multisets", {.levels = {{"s", 1}, {"c", 2}}, .multiset = {"c"}}, pairs, c, ""},
      {"nothing removed", s_above_p, {}, c, "nothing removed"},
      {"a rule removed that is no pair", s_above_p, usable, c, "removes p(x) -> x, which it does not hold"},
      {"the pair equal", {.collapse = {{"s", 1}, {"p", 1}}}, pairs, c, "not lhs > rhs for F(s(x)) -> F(p(x))"},
      {"the pair not even weak", {}, pairs, c, "not lhs > rhs for F(s(x)) -> F(p(x))"},
      {"a usable rule not weak", {.levels = {{"s", 1}}, .keep = {{"p", {}}}}, pairs, c,
       "not lhs >= rhs for p(x) -> x"},
      {"a symbol not compared", {.levels = {{"s", 1}, {"h", 1}}}, pairs, c,
       "an entry for h/1, which the terms compared do not hold"},
      {"c collapsed", {.levels = {{"s", 1}}, .collapse = {{"c", 1}}}, pairs, c, "not c(x,y) >= x and c(x,y) >= y"},
      {"c keeping one argument", {.levels = {{"s", 1}}, .keep = {{"c", {2}}}}, pairs, c,
       "not c(x,y) >= x and c(x,y) >= y"},
      {"c of one argument", s_above_p, pairs, one, "c is no symbol of two arguments"},
      {"not well formed", {.collapse = {{"s", 2}}}, pairs, c, "the collapse of s/1 to no argument of it"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string why;
    const bool holds = PathOrderHolds(world.context, pairs, usable, k.c, Built(world, k.order), k.removed, why);
    EXPECT_EQ(holds, k.why.empty());
    EXPECT_EQ(why, k.why);
  }
}

// A reduction pair problem: its tuple symbols, usable rules and pairs.
struct PairProblem {
  // Names and arities of the tuple symbols. They go to the World before any text is read.
  std::vector<std::pair<std::string, uint32_t>> tuples;
  std::string rules;
  std::string pairs;
};

// Solvable left to right without a filter, with ACK above ack and ack above s: ack(0,y) -> s(y)
// needs the second, and the pair with the nested ack needs ACK(s(x),s(y)) above ack(s(x),y).
const PairProblem kAckermann{
    {{"ACK", 2}},
    "ack(0,y) -> s(y)\nack(s(x),0) -> ack(x,s(0))\nack(s(x),s(y)) -> ack(x,ack(s(x),y))",
    "ACK(s(x),0) -> ACK(x,s(0))\nACK(s(x),s(y)) -> ACK(x,ack(s(x),y))\nACK(s(x),s(y)) -> ACK(s(x),y)"};
// minus collapses to, or keeps only, its first argument.
const PairProblem kQuot{{{"QUOT", 2}},
                        "minus(x,0) -> x\nminus(s(x),s(y)) -> minus(x,y)",
                        "QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))"};
// f and g must be equal after filtering: both collapse.
const PairProblem kCollapse{{{"F", 1}}, "f(x) -> g(x)\ng(x) -> f(x)", "F(s(x)) -> F(f(x))"};
// h(x) >= h(s(x)) only as the empty list.
const PairProblem kEmptyList{{{"F", 1}}, "h(x) -> h(s(x))", "F(s(x)) -> F(h(x))"};
// {s(x), y} > {y, x} as multisets; no lexicographic order, filtered or
// not, makes it strict.
const PairProblem kSwap{{{"F", 2}}, "", "F(s(x),y) -> F(y,x)"};
// Right to left, or the second argument alone.
const PairProblem kRightToLeft{{{"F", 2}}, "", "F(x,s(y)) -> F(s(x),y)"};
// Both rules hold by the subterm case. With s above f, s(x) > f(x,x), so the pair is strict
// although x occurs twice on the right.
const PairProblem kDoubling{{{"G", 1}}, "f(x,y) -> x\nf(x,y) -> y", "G(s(x)) -> G(f(x,x))"};
// Both sides are the same term, so they stay equal under any filter and the pair is never strict.
const PairProblem kSelfLoop{{{"F", 1}}, "", "F(x) -> F(x)"};
// No order makes this strict: position by position it compares two different variables, as
// multisets the sides are equal, and with no argument kept they are equal too.
const PairProblem kExchange{{{"F", 2}}, "", "F(x,y) -> F(y,x)"};
// The second pair is equal on both sides and can only be weak, so a found order removes the first
// pair alone.
const PairProblem kOneOfTwo{{{"F", 2}}, "", "F(s(x),y) -> F(x,y)\nF(x,y) -> F(x,y)"};
// g's rule, which no path order orients, stands under an argument that a
// filter may drop.
const PairProblem kDroppedRule{{{"F", 2}}, "g(x) -> s(g(x))", "F(s(x),y) -> F(x,g(y))"};

PathOrderSearch Searched(bool filters, bool multiset, bool permutations = true) {
  PathOrderSearch search;
  search.filters = filters;
  search.multiset = multiset;
  search.permutations = permutations;
  // Far above the default of 20000. These tests read an empty result as "no such order exists",
  // which it would not mean if the solver had merely run out of conflicts.
  search.conflict_limit = 1000000;
  return search;
}

// Hands back the rules, pairs and c it made, because the caller needs the same ones to check the
// answer. `usable` holds all the rules given, while the `usable_rules` of the result may be fewer
// once a filter drops arguments.
std::optional<PathOrderFound> FindPair(World& world, const PairProblem& problem, const PathOrderSearch& search,
                                       std::vector<Rule>& pairs, std::vector<Rule>& usable, SymbolId& c,
                                       const Deadline& deadline = {}) {
  usable = world.Rules(problem.rules);
  pairs = world.Rules(problem.pairs);
  c = world.context.signature.Fresh("c", 2, SymbolKind::kFresh);
  return PathOrderReductionPair(world.context, pairs, usable, c, search, deadline);
}

// c occurs in no rule or pair, so it is not in the set, and ExpectTidy therefore refuses an order
// with an entry for c.
std::set<SymbolId> SymbolsOf(const Terms& terms, const std::vector<Rule>& pairs, const std::vector<Rule>& usable) {
  std::set<SymbolId> symbols;
  // A std::function rather than a plain lambda, because it calls itself by name for the arguments.
  const std::function<void(TermId)> add = [&](TermId t) {
    if (terms.IsVar(t)) return;
    symbols.insert(terms.Head(t));
    for (const TermId argument : terms.Args(t)) add(argument);
  };
  for (const std::vector<Rule>* rules : {&pairs, &usable}) {
    for (const Rule& rule : *rules) {
      add(rule.lhs);
      add(rule.rhs);
    }
  }
  return symbols;
}

// What every order found must be besides holding: entries only for the
// symbols of the pairs and the rules oriented, none saying what a symbol without one
// has, and every pair oriented strictly removed.
void ExpectTidy(World& world, const std::vector<Rule>& pairs, const std::vector<Rule>& usable,
                const PathOrderFound& found) {
  const std::set<SymbolId> symbols = SymbolsOf(world.context.terms, pairs, usable);
  const Signature& signature = world.context.signature;
  for (const FilterEntry& entry : found.order.filter) {
    EXPECT_EQ(symbols.count(entry.symbol), 1u) << SymbolText(signature, entry.symbol);
    // Keeping all arguments is what a symbol without an entry does anyway, so a list must be
    // shorter than the arity.
    EXPECT_TRUE(entry.collapse || entry.kept.size() < signature.symbol(entry.symbol).arity);
  }
  for (const PrecedenceEntry& entry : found.order.precedence) {
    EXPECT_EQ(symbols.count(entry.symbol), 1u) << SymbolText(signature, entry.symbol);
    EXPECT_NE(entry.level, 0);
  }
  for (const StatusEntry& entry : found.order.status) {
    EXPECT_EQ(symbols.count(entry.symbol), 1u) << SymbolText(signature, entry.symbol);
    // A sorted permutation is the left-to-right default and needs no entry. The empty status
    // counts as sorted, so it is refused here as well.
    EXPECT_TRUE(entry.multiset || !std::is_sorted(entry.order.begin(), entry.order.end()));
  }
  // Works the strict pairs out again with the exact comparison. Comparing whole vectors also
  // checks that `removed` keeps the order given and misses no strict pair.
  std::vector<Rule> strict;
  for (const Rule& pair : pairs) {
    if (PathOrderGreater(world.context, found.order, pair.lhs, pair.rhs, true)) strict.push_back(pair);
  }
  EXPECT_EQ(found.removed, strict);
}

TEST(PathOrderReductionPair, KnownProblems) {
  struct Case {
    const char* name;
    PairProblem problem;
    PathOrderSearch search;
    // An empty optional expects that the search finds nothing, which differs from an empty list,
    // since a found order removes at least one pair.
    std::optional<std::vector<std::string>> removed;  // nothing found, or the pairs removed
  };
  const std::vector<std::string> ackermann = {"ACK(s(x),0) -> ACK(x,s(0))",
                                              "ACK(s(x),s(y)) -> ACK(x,ack(s(x),y))",
                                              "ACK(s(x),s(y)) -> ACK(s(x),y)"};
  const std::vector<std::string> quot = {"QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))"};
  // Quot shows what a filter adds: s(x) is not above minus(x,y), as y does not occur in it, but
  // once minus keeps only its first argument, s(x) > minus(x) with s above minus. In the dropped
  // rule problem, F keeping {1} removes g(y), so g's rule need not be oriented, while x still
  // decreases from s(x).
  const std::vector<Case> cases = {
      // Every pair strict under the same order, found or not.
      {"ackermann, left to right", kAckermann, Searched(false, false, false), ackermann},
      {"quot without filters", kQuot, Searched(false, true), std::nullopt},
      {"quot with filters", kQuot, Searched(true, false), quot},
      {"collapsing without filters", kCollapse, Searched(false, true), std::nullopt},
      {"collapsing", kCollapse, Searched(true, false), {{"F(s(x)) -> F(f(x))"}}},
      {"the empty list without filters", kEmptyList, Searched(false, true), std::nullopt},
      {"the empty list", kEmptyList, Searched(true, false), {{"F(s(x)) -> F(h(x))"}}},
      {"swap, lexicographic", kSwap, Searched(true, false), std::nullopt},
      {"swap, multiset", kSwap, Searched(false, true), {{"F(s(x),y) -> F(y,x)"}}},
      {"right to left, not searched", kRightToLeft, Searched(false, true, false), std::nullopt},
      {"right to left", kRightToLeft, Searched(false, false), {{"F(x,s(y)) -> F(s(x),y)"}}},
      {"right to left by a filter", kRightToLeft, Searched(true, false, false), {{"F(x,s(y)) -> F(s(x),y)"}}},
      {"doubling", kDoubling, Searched(false, false), {{"G(s(x)) -> G(f(x,x))"}}},
      {"a pair to itself", kSelfLoop, Searched(true, true), std::nullopt},
      {"exchange", kExchange, Searched(true, true), std::nullopt},
      {"one pair of two", kOneOfTwo, Searched(true, true), {{"F(s(x),y) -> F(x,y)"}}},
      {"a rule kept", kDroppedRule, Searched(false, true), std::nullopt},
      {"a rule dropped", kDroppedRule, Searched(true, true), {{"F(s(x),y) -> F(x,g(y))"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world(c.problem.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c_symbol = 0;
    const std::optional<PathOrderFound> found = FindPair(world, c.problem, c.search, pairs, usable, c_symbol);
    // Has to stop the case: the lines below read both optionals.
    ASSERT_EQ(found.has_value(), c.removed.has_value());
    if (!found) continue;
    EXPECT_EQ(world.Texts(found->removed), *c.removed);
    std::string why;
    // The rules passed are the ones the result says it orients, not all of `usable`: a rule
    // dropped by the filter, like g(x) -> s(g(x)), would fail here.
    EXPECT_TRUE(PathOrderHolds(world.context, pairs, found->usable_rules, c_symbol, found->order, found->removed, why))
        << why;
    ExpectTidy(world, pairs, found->usable_rules, *found);
  }
}

// Every order of the space a search covers, tried one by one: the search
// must find an order exactly when one exists, so that its encoding is
// neither weaker than the comparison (the check would then reject what it
// decoded) nor stronger (it would miss one).
class Enumeration {
 public:
  // Both references are kept, so the context and the search must outlive the enumeration.
  Enumeration(Context& context, const PathOrderSearch& search) : context_(context), search_(search) {}

  // Whether some order over `symbols`, with no entry for c, removes a
  // pair.
  bool Exists(const std::vector<SymbolId>& symbols, SymbolId c, const std::vector<Rule>& pairs,
              const std::vector<Rule>& usable) const {
    std::vector<std::vector<Choice>> choices;
    for (const SymbolId f : symbols) choices.push_back(ChoicesOf(f));
    // Levels from 0 to one less than the number of symbols order them in
    // every way there is.
    const auto levels = static_cast<int64_t>(symbols.size());
    // `at` and `level` together form one counter with two digits for each symbol: which filter and
    // status it has, and its level.
    std::vector<std::size_t> at(symbols.size(), 0);
    std::vector<int64_t> level(symbols.size(), 0);
    while (true) {
      PathOrder order;
      for (std::size_t i = 0; i < symbols.size(); ++i) {
        const Choice& choice = choices.at(i).at(at.at(i));
        if (choice.filter) order.filter.push_back(*choice.filter);
        if (choice.status) order.status.push_back(*choice.status);
        // Entries are added in the order of `symbols`, which must therefore be increasing and
        // without repeats for the order to be well formed. A level 0 is written out too, which is
        // allowed though not tidy.
        order.precedence.push_back({symbols.at(i), level.at(i)});
      }
      std::vector<Rule> removed;
      for (const Rule& pair : pairs) {
        if (PathOrderGreater(context_, order, pair.lhs, pair.rhs, true)) removed.push_back(pair);
      }
      std::string why;
      const Order any{order};
      // Which rules are usable depends on the filter being tried, so they are worked out anew for
      // each candidate.
      const std::vector<Rule> oriented =
          UsableRules(context_.terms, pairs, usable,
                      [&](SymbolId symbol, uint32_t argument) { return OrderLooksAt(any, symbol, argument); });
      // Taking every strict pair as removed loses no solution, since PathOrderHolds asks the
      // remaining pairs only for lhs >= rhs.
      if (!removed.empty() && PathOrderHolds(context_, pairs, oriented, c, order, removed, why)) return true;
      std::size_t i = 0;
      // Adds one to the counter, carrying into the next digit when one wraps. With two symbols of
      // one choice each, the levels run (0,0), (1,0), (0,1), (1,1); then both wrap, `i` reaches 2
      // and the search space is used up.
      for (; i < symbols.size(); ++i) {
        if (++at.at(i) < choices.at(i).size()) break;
        at.at(i) = 0;
        if (++level.at(i) < levels) break;
        level.at(i) = 0;
      }
      if (i == symbols.size()) return false;
    }
  }

 private:
  struct Choice {
    std::optional<FilterEntry> filter;
    std::optional<StatusEntry> status;
  };

  std::vector<Choice> ChoicesOf(SymbolId f) const {
    const uint32_t arity = context_.signature.symbol(f).arity;
    std::vector<Choice> choices;
    std::vector<std::vector<uint32_t>> lists;
    // Bit i stands for argument i + 1, so arity 2 gives {}, {1}, {2} and {1, 2}. Without filters
    // only the full list stays.
    for (uint32_t bits = 0; bits < (1u << arity); ++bits) {
      std::vector<uint32_t> kept;
      for (uint32_t i = 0; i < arity; ++i) {
        if ((bits >> i) & 1) kept.push_back(i + 1);
      }
      if (kept.size() == arity || search_.filters) lists.push_back(kept);
    }
    for (const std::vector<uint32_t>& kept : lists) {
      const FilterEntry filter{f, false, 0, kept};
      std::vector<uint32_t> permutation;
      for (uint32_t p = 1; p <= kept.size(); ++p) permutation.push_back(p);
      // The list starts sorted, so next_permutation goes through all orders. The left-to-right
      // order is added before the condition is tested and so is there even without permutations.
      // For arity 2 with everything allowed this makes 5 lexicographic choices, 4 multiset ones
      // and, below, 2 collapses: 11.
      do {
        choices.push_back({filter, StatusEntry{f, false, permutation}});
      } while (search_.permutations && std::next_permutation(permutation.begin(), permutation.end()));
      if (search_.multiset) choices.push_back({filter, StatusEntry{f, true, {}}});
    }
    if (search_.filters) {
      // A collapse comes without a status, which PathOrderWellFormed would refuse for such a
      // symbol.
      for (uint32_t i = 1; i <= arity; ++i) choices.push_back({FilterEntry{f, true, i, {}}, std::nullopt});
    }
    return choices;
  }

  Context& context_;
  const PathOrderSearch& search_;
};

TEST(PathOrderReductionPair, FindsAnOrderExactlyWhenOneExists) {
  const std::vector<PairProblem> problems = {
      kSwap,
      kRightToLeft,
      kDoubling,
      kSelfLoop,
      kExchange,
      kOneOfTwo,
      kCollapse,
      kEmptyList,
      {{{"F", 2}}, "m(x,y) -> x", "F(s(x),y) -> F(m(x,y),y)"},
      {{{"F", 2}}, "", "F(s(x),y) -> F(x,x)"},
      {{{"F", 2}}, "", "F(x,y) -> F(x,x)"},
      {{{"F", 3}}, "", "F(s(x),y,z) -> F(z,x,y)"},
      {{{"F", 3}}, "", "F(x,y,s(z)) -> F(s(x),z,y)"},
      {{{"F", 2}}, "g(x,y) -> g(y,x)", "F(s(x),y) -> F(g(x,y),x)"},
      {{{"F", 1}}, "d(s(x)) -> s(s(d(x)))", "F(s(x)) -> F(d(x))"},
      {{{"F", 2}}, "", "F(x,s(y)) -> F(y,x)\nF(s(x),y) -> F(x,s(y))"},
      kDroppedRule,
  };
  // The restricted searches matter as much as the full one: each must find nothing where only a
  // wider kind of order would do. The problems stay tiny because the enumeration grows fast; kSwap
  // with everything allowed has 11 choices for F, 5 for s and 2 levels each, so 220 orders.
  for (const bool filters : {false, true}) {
    for (const bool multiset : {false, true}) {
      for (const bool permutations : {false, true}) {
        const PathOrderSearch search = Searched(filters, multiset, permutations);
        for (const PairProblem& problem : problems) {
          SCOPED_TRACE(problem.pairs + (filters ? ", filters" : "") + (multiset ? ", multiset" : "") +
                       (permutations ? ", permutations" : ""));
          World world(problem.tuples);
          std::vector<Rule> pairs, usable;
          SymbolId c = 0;
          const std::optional<PathOrderFound> found = FindPair(world, problem, search, pairs, usable, c);
          const std::set<SymbolId> symbols = SymbolsOf(world.context.terms, pairs, usable);
          // The symbols come from a std::set, so they reach Exists in increasing order, as its
          // entry lists need.
          const bool exists = Enumeration(world.context, search)
                                  .Exists(std::vector<SymbolId>(symbols.begin(), symbols.end()), c, pairs, usable);
          EXPECT_EQ(found.has_value(), exists);
          if (found) ExpectTidy(world, pairs, found->usable_rules, *found);
        }
      }
    }
  }
}

TEST(PathOrderReductionPair, SameAnswerEveryRun) {
  // Entries are flattened into pairs and vectors so that whole runs can be compared with ==.
  std::vector<std::vector<std::string>> removed;
  std::vector<std::vector<std::pair<SymbolId, int64_t>>> levels;
  std::vector<std::vector<std::pair<SymbolId, std::vector<uint32_t>>>> filters;
  std::vector<std::vector<std::pair<SymbolId, std::vector<uint32_t>>>> statuses;
  for (int run = 0; run < 2; ++run) {
    // Each run reads the same texts into its own world, so no state passes from the first run to
    // the second and equal symbol numbers can be expected.
    World world(kAckermann.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    const std::optional<PathOrderFound> found = FindPair(world, kAckermann, Searched(true, true), pairs, usable, c);
    ASSERT_TRUE(found);
    removed.push_back(world.Texts(found->removed));
    levels.emplace_back();
    for (const PrecedenceEntry& entry : found->order.precedence) levels.back().emplace_back(entry.symbol, entry.level);
    filters.emplace_back();
    for (const FilterEntry& entry : found->order.filter) {
      // A collapse is written as 0 followed by its argument. No kept list contains 0, so
      // collapsing to 1, {0, 1}, cannot be mistaken for keeping only argument 1, {1}.
      filters.back().emplace_back(entry.symbol, entry.collapse ? std::vector<uint32_t>{0, entry.argument} : entry.kept);
    }
    statuses.emplace_back();
    for (const StatusEntry& entry : found->order.status) {
      // {0} marks a multiset status, as the positions of a lexicographic one start at 1.
      statuses.back().emplace_back(entry.symbol, entry.multiset ? std::vector<uint32_t>{0} : entry.order);
    }
  }
  EXPECT_EQ(removed.at(0), removed.at(1));
  EXPECT_EQ(levels.at(0), levels.at(1));
  EXPECT_EQ(filters.at(0), filters.at(1));
  EXPECT_EQ(statuses.at(0), statuses.at(1));
}

TEST(PathOrderReductionPair, GivesUpPastItsBounds) {
  // A formula too small for the problem.
  {
    World world(kAckermann.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    PathOrderSearch search = Searched(true, true);
    // SameAnswerEveryRun finds an order for this problem with the same kinds of search, so an
    // empty result here comes from the small bounds.
    search.formula = sat::FormulaLimits{100, 1000, 10000};
    EXPECT_FALSE(FindPair(world, kAckermann, search, pairs, usable, c));
  }
  // A deadline passed.
  {
    World world(kAckermann.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    // The deadline lies one second in the past when the search starts, so it has to give up
    // although an order exists.
    EXPECT_FALSE(FindPair(world, kAckermann, Searched(true, true), pairs, usable, c,
                          Deadline{Clock::now() - std::chrono::seconds(1)}));
  }
  // No pairs, nothing to remove.
  World world;
  // An order must make at least one pair strict, which no order can do for an empty list, so the
  // answer is nothing rather than an order that removes nothing.
  EXPECT_FALSE(PathOrderReductionPair(world.context, {}, {}, world.context.signature.Fresh("c", 2, SymbolKind::kFresh),
                                      Searched(true, true), Deadline{}));
}

}  // namespace
}  // namespace prover
