/*
 * Tests the two searches for polynomial orders in three ways: on small problems whose answers are
 * known, against an enumeration that tries a small space of orders one by one, and at the bounds
 * where a search must give up. A problem is written as text, and FindPair reads it into a world
 * and hands back the rules, the pairs and the symbol c, with which a test checks the order found
 * once more. Where several orders would do, a test derives what it expects from the order it got.
 * Search and enumeration must cover the same range of numbers, or their answers may part.
 */
#include "prover/interpretations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "prover/polynomial_values.h"
#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

// Rules and pairs read from text into one context, with the tuple symbols
// made first so that the pairs' roots are them.
class World : public test::World {
 public:
  // The list names the variables of the texts: x or xs is read as a variable, and a name outside
  // the list, such as s, 0 or morse, as a symbol.
  explicit World(const std::vector<std::pair<std::string, uint32_t>>& tuples = {})
      : test::World(tuples, "x y z u v w xs ys") {}
};

// One number of bits serves coefficients and constants: 1 bit gives 0 to 1, with kMaxZero's
// constants from -2, and 2 bits give 0 to 3, with those from -4. The conflict limit is five times
// the default, because a search that runs out of effort returns nothing, just as one without an
// order does.
InterpretationSearch Searched(Shape shape, int bits) { return {shape, bits, bits, 100000}; }

// A reduction pair problem: its tuple symbols, usable rules and pairs.
struct PairProblem {
  // Names with their numbers of arguments. With none given, the roots of the pairs are ordinary
  // symbols, as for the nested f further down.
  std::vector<std::pair<std::string, uint32_t>> tuples;
  // One rule to a line; the empty text stands for no rules.
  std::string rules;
  std::string pairs;
};

// 1 bit is enough for a linear order: with minus(x,y) = x, s(x) = x + 1 and QUOT(x,y) = x, the
// pair becomes x + 1 > x, and the second rule x + 1 >= x.
const PairProblem kQuot{{{"QUOT", 2}},
                        "minus(x,0) -> x\nminus(s(x),s(y)) -> minus(x,y)",
                        "QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))"};
// With MINUS(x,y) = x as well, all three pairs can be strict at once, but an order that makes just
// one of them strict is a valid answer too.
const PairProblem kQuotAll{{{"QUOT", 2}, {"MINUS", 2}},
                           "minus(x,0) -> x\nminus(s(x),s(y)) -> minus(x,y)",
                           "MINUS(s(x),s(y)) -> MINUS(x,y)\nQUOT(s(x),s(y)) -> MINUS(x,y)\n"
                           "QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))"};
// p(s(x)) >= x and F(s(x)) > F(p(s(x))): p = max(0, x - 1) does it, no
// linear p can.
const PairProblem kPredecessor{{{"F", 1}}, "p(s(x)) -> x", "F(s(x)) -> F(p(s(x)))"};
// f(x,y) >= x and >= y while G(s(x)) > G(f(x,x)): with coefficients 0 and
// 1 only max(x, y) does it, as x + y doubles x.
const PairProblem kDoubling{{{"G", 1}}, "f(x,y) -> x\nf(x,y) -> y", "G(s(x)) -> G(f(x,x))"};
// Both sides are the same term and so have the same value under any order: weakly decreasing, but
// never strictly.
const PairProblem kSelfLoop{{{"F", 1}}, "", "F(x) -> F(x)"};
// Strict on one pair only: the other is an equality.
const PairProblem kOneOfTwo{{{"F", 2}}, "", "F(s(x),y) -> F(x,y)\nF(x,y) -> F(x,y)"};

// The last three references are results: the caller needs the same pairs, rules and c to check the
// order. The default deadline is an empty Deadline.
std::optional<OrderFound> FindPair(World& world, const PairProblem& problem,
                                   const InterpretationSearch& search, std::vector<Rule>& pairs,
                                   std::vector<Rule>& usable, SymbolId& c, const Deadline& deadline = {}) {
  // The rules are read before the pairs, which settles the symbols' numbers: for kQuotAll, 0 from
  // the first rule comes before s, as a test below expects.
  usable = world.Rules(problem.rules);
  pairs = world.Rules(problem.pairs);
  // Made after both texts are read, so c occurs in no pair or rule and its number comes after all
  // of theirs.
  c = world.context.signature.Fresh("c", 2, SymbolKind::kFresh);
  return PolynomialReductionPair(world.context, pairs, usable, c, search, deadline);
}

TEST(InterpretationReductionPair, KnownProblems) {
  struct Case {
    const char* name;
    PairProblem problem;
    InterpretationSearch search;
    std::optional<std::vector<std::string>> removed;  // nothing found, or the pairs removed
  };
  // The predecessor cases turn on p(s(x)) >= x, for which p needs a form with a coefficient of at
  // least 1. Without negative constants p(v) >= v then holds, so F(p(s(x))) cannot fall below
  // F(s(x)), whether p is linear or a max of two. Doubling becomes linear with 2 bits: f(x,y) = x
  // + y and s(x) = 2x + 1 give 2x + 1 > 2x.
  const std::vector<Case> cases = {
      {"quot, linear", kQuot, Searched(Shape::kLinear, 1), {{"QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))"}}},
      {"quot, max(0, ...)",
       kQuot,
       Searched(Shape::kMaxZero, 2),
       {{"QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))"}}},
      {"quot, max of two",
       kQuot,
       Searched(Shape::kMaxOfTwo, 1),
       {{"QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))"}}},
      {"predecessor, linear", kPredecessor, Searched(Shape::kLinear, 2), std::nullopt},
      {"predecessor, max of two", kPredecessor, Searched(Shape::kMaxOfTwo, 2), std::nullopt},
      {"predecessor, max(0, ...)", kPredecessor, Searched(Shape::kMaxZero, 1), {{"F(s(x)) -> F(p(s(x)))"}}},
      {"doubling, linear of 1 bit", kDoubling, Searched(Shape::kLinear, 1), std::nullopt},
      {"doubling, max(0, ...) of 1 bit", kDoubling, Searched(Shape::kMaxZero, 1), std::nullopt},
      {"doubling, max of two of 1 bit", kDoubling, Searched(Shape::kMaxOfTwo, 1), {{"G(s(x)) -> G(f(x,x))"}}},
      {"doubling, linear of 2 bits", kDoubling, Searched(Shape::kLinear, 2), {{"G(s(x)) -> G(f(x,x))"}}},
      {"a pair to itself, linear", kSelfLoop, Searched(Shape::kLinear, 2), std::nullopt},
      {"a pair to itself, max(0, ...)", kSelfLoop, Searched(Shape::kMaxZero, 2), std::nullopt},
      {"a pair to itself, max of two", kSelfLoop, Searched(Shape::kMaxOfTwo, 2), std::nullopt},
      {"one pair of two", kOneOfTwo, Searched(Shape::kLinear, 1), {{"F(s(x),y) -> F(x,y)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case, so that symbols made for one problem cannot shift the numbers of the
    // next.
    World world(c.problem.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c_symbol = 0;
    const std::optional<OrderFound> found = FindPair(world, c.problem, c.search, pairs, usable, c_symbol);
    // This must stop the test on a mismatch: once it has passed and something was found, c.removed
    // is known to hold a list and can be dereferenced below.
    ASSERT_EQ(found.has_value(), c.removed.has_value());
    if (!found) continue;
    EXPECT_EQ(world.Texts(found->removed), *c.removed);
    std::string why;
    // The check gets the rules the search reports, not all of `usable`, since the order need not
    // orient a rule that only an ignored argument reaches.
    EXPECT_TRUE(ReductionPairHolds(world.context, pairs, found->usable_rules, c_symbol, found->order,
                                   found->removed, why))
        << why;
  }
}

// Whatever pairs the model orients strictly are removed, and only those.
TEST(InterpretationReductionPair, RemovesEveryPairOrientedStrictly) {
  World world(kQuotAll.tuples);
  std::vector<Rule> pairs, usable;
  SymbolId c = 0;
  const std::optional<OrderFound> found =
      FindPair(world, kQuotAll, Searched(Shape::kLinear, 2), pairs, usable, c);
  ASSERT_TRUE(found);
  std::string why;
  EXPECT_TRUE(ReductionPairHolds(world.context, pairs, found->usable_rules, c, found->order, found->removed, why))
      << why;
  // The strict pairs are worked out again from the values, as the problem leaves open which pairs
  // the solver makes strict. Going through `pairs` in order also tests that `removed` keeps the
  // order given.
  PolynomialValues values(world.context.terms, found->order);
  std::vector<Rule> strict;
  for (const Rule& pair : pairs) {
    if (StrictlyGreater(values.Value(pair.lhs).value(), values.Value(pair.rhs).value()))
      strict.push_back(pair);
  }
  EXPECT_EQ(found->removed, strict);
  // A value for each symbol of the pairs, of the rules oriented and c, in
  // the order of their numbers.
  std::vector<SymbolId> symbols;
  for (const SymbolValue& value : found->order.values) symbols.push_back(value.symbol);
  const auto find = [&](const char* name, uint32_t arity) {
    return *world.context.signature.Find(name, arity);
  };
  // The numbers follow the order of making: the tuple symbols first, then minus, 0 and s as the
  // rules' text brings them up, and c at the end.
  std::vector<SymbolId> expected{find("QUOT", 2), find("MINUS", 2), find("minus", 2)};
  // 0 stands only in the rule minus(x,0) -> x. If QUOT ignores its first argument, no minus rule
  // needs orienting and 0 gets no value, while minus and s still occur in the pairs and keep
  // theirs.
  if (!found->usable_rules.empty()) expected.push_back(find("0", 0));
  expected.push_back(find("s", 1));
  expected.push_back(c);
  EXPECT_EQ(symbols, expected);
}

// The rules under an argument that the values found ignore need no
// orienting: tl#(tail(xs)) > tl#(tl(xs)) needs tail(x) > tl(x), which no
// linear values allow with hd(:(x,xs)) >= x and hd(zip(xs,ys)) >= hd(xs)
// among the rules, but hd stands only in flip's first argument.
TEST(InterpretationReductionPair, OrientsOnlyTheRulesUsableThroughTheArgumentsLookedAt) {
  const PairProblem stream{{{"tl#", 1}},
                           "hd(zip(xs,ys)) -> hd(xs)\nhd(:(x,xs)) -> x\n"
                           "tl(morse) -> zip(inv(morse),tail(morse))\ntl(zip(xs,ys)) -> zip(ys,tl(xs))\n"
                           "tl(inv(xs)) -> tl(flip(hd(xs),tl(xs)))\ntl(flip(0,xs)) -> inv(xs)\n"
                           "tl(tail(xs)) -> tl(tl(xs))\ntl(:(x,xs)) -> xs",
                           "tl#(tail(xs)) -> tl#(tl(xs))"};
  World world(stream.tuples);
  std::vector<Rule> pairs, usable;
  SymbolId c = 0;
  const std::optional<OrderFound> found = FindPair(world, stream, Searched(Shape::kLinear, 1), pairs, usable, c);
  ASSERT_TRUE(found);
  const std::vector<std::string> all = world.Texts(usable);
  // The two hd rules come first in the text, so skipping two leaves the six tl rules, which must
  // all be oriented because tl stands under tl# in the pair.
  EXPECT_EQ(world.Texts(found->usable_rules), std::vector<std::string>(all.begin() + 2, all.end()));
  std::string why;
  EXPECT_TRUE(ReductionPairHolds(world.context, pairs, found->usable_rules, c, found->order, found->removed, why))
      << why;
}

TEST(InterpretationRuleRemoval, KnownSystems) {
  struct Case {
    const char* name;
    std::string rules;
    int bits;
    std::optional<std::vector<std::string>> removed;
  };
  // With 1 bit every argument coefficient must be exactly 1, so only constants can differ: f(g(x))
  // and g(f(x)) both become x plus the two constants, and neither is greater. With 2 bits, f(x) =
  // 2x and g(x) = x + 1 give 2x + 2 > 2x + 1. The rule f(x) -> y fails at any size, since y can
  // exceed whatever value f(x) has.
  const std::vector<Case> cases = {
      // Strict on the second rule needs [plus] of coefficient 2 in x1.
      {"plus, 1 bit", "plus(0,y) -> y\nplus(s(x),y) -> s(plus(x,y))", 1, {{"plus(0,y) -> y"}}},
      {"a rule that grows", "f(x) -> s(f(x))", 2, std::nullopt},
      {"f(x) >= g(x,x) >= f(x) needs [f] >= [g] twice over", "f(x) -> g(x,x)\ng(x,y) -> f(x)", 2,
       std::nullopt},
      {"a variable on the right only", "f(x) -> y", 2, std::nullopt},
      {"a constant larger", "a -> b", 1, {{"a -> b"}}},
      {"no rule made strict by 1 bit", "f(g(x)) -> g(f(x))", 1, std::nullopt},
      {"strict with 2 bits", "f(g(x)) -> g(f(x))", 2, {{"f(g(x)) -> g(f(x))"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    const std::vector<Rule> rules = world.Rules(c.rules);
    const std::optional<OrderFound> found =
        // The shape is ignored: linear in any case.
        PolynomialRuleRemoval(world.context, rules, Searched(Shape::kMaxZero, c.bits), Deadline{});
    ASSERT_EQ(found.has_value(), c.removed.has_value());
    if (!found) continue;
    EXPECT_EQ(world.Texts(found->removed), *c.removed);
    std::string why;
    EXPECT_TRUE(RuleRemovalHolds(world.context, rules, found->order, found->removed, why)) << why;
  }
  // With 2 bits both plus rules can go.
  World world;
  const std::vector<Rule> rules = world.Rules("plus(0,y) -> y\nplus(s(x),y) -> s(plus(x,y))");
  // For example plus(x,y) = 2x + y, s(x) = x + 1 and 0 = 1 give 2 + y > y and 2x + y + 2 > 2x + y
  // + 1. A single strict rule is a valid answer too, so the list of removed rules is not compared.
  const std::optional<OrderFound> found =
      PolynomialRuleRemoval(world.context, rules, Searched(Shape::kLinear, 2), Deadline{});
  ASSERT_TRUE(found);
  std::string why;
  EXPECT_TRUE(RuleRemovalHolds(world.context, rules, found->order, found->removed, why)) << why;
}

// Every order of the space the search covers, tried one by one: the search
// must find an order exactly when one exists, so that its encoding is
// neither weaker than the comparison (the check would then reject what it
// found) nor stronger (it would miss one).
class Enumeration {
 public:
  Enumeration(const Context& context, Shape shape) : context_(context), shape_(shape) {}

  // The forms of one symbol of `arity` arguments over coefficients 0 and
  // 1 and constants of 1 bit (from -2 for max(0, ...)), as the search
  // makes them.
  std::vector<std::vector<LinearForm>> Values(uint32_t arity, bool monotone) const {
    std::vector<LinearForm> linear;
    // -2 is -2^1, the lowest constant of 1 bit. A symbol without arguments has a natural number as
    // value, and rule removal is linear whatever the shape, so both start at 0.
    const int64_t lowest = shape_ == Shape::kMaxZero && arity > 0 && !monotone ? -2 : 0;
    for (int64_t constant = lowest; constant <= 1; ++constant) {
      // Bit i of the mask is the coefficient of argument i: for two arguments, mask 2 gives
      // coefficients 0 and 1, the form constant + x2.
      for (uint32_t bits = 0; bits < (1u << arity); ++bits) {
        LinearForm form{constant, {}};
        for (uint32_t i = 0; i < arity; ++i) form.coefficients.push_back((bits >> i) & 1);
        // Strict monotonicity leaves only the mask of all ones. For a constant symbol that mask is
        // 0, the only one there is, so its values are kept.
        if (monotone && bits != (1u << arity) - 1) continue;
        linear.push_back(form);
      }
    }
    std::vector<std::vector<LinearForm>> values;
    for (std::size_t i = 0; i < linear.size(); ++i) {
      const LinearForm& form = linear.at(i);
      // One form is enough for a constant symbol in each shape: its number is at least 0 already,
      // and the greater of two numbers is itself in the list.
      if (monotone || shape_ == Shape::kLinear || arity == 0) {
        values.push_back({form});
      } else if (shape_ == Shape::kMaxZero) {
        values.push_back({LinearForm{0, std::vector<int64_t>(arity, 0)}, form});
      } else {
        // The greatest of two forms either way round is the same value.
        for (std::size_t j = i; j < linear.size(); ++j) values.push_back({form, linear.at(j)});
      }
    }
    return values;
  }

  // Whether some order of the space, c = x + y, passes `holds`.
  bool Exists(const std::vector<SymbolId>& symbols, std::optional<SymbolId> c, bool monotone,
              const std::function<bool(const PolynomialOrder&)>& holds) const {
    // One list of possible values for each symbol; the orders tried are their product, which grows
    // fast. A symbol of one argument has 10 values as a max of two (4 forms, paired with
    // repetition), so F, p and s of kPredecessor make 1000 orders, and one of two arguments has
    // 36.
    std::vector<std::vector<std::vector<LinearForm>>> choices;
    for (const SymbolId symbol : symbols) {
      if (c && symbol == *c) {
        // x + y is at least x and at least y on natural numbers, and c occurs in no rule or pair,
        // so trying other values for it could not change the answer.
        choices.push_back({{LinearForm{0, {1, 1}}}});
      } else {
        choices.push_back(Values(context_.signature.symbol(symbol).arity, monotone));
      }
    }
    // A counter with one digit for each symbol, the first turning fastest. With 2 and 3 choices it
    // runs (0,0), (1,0), (0,1) and so on through 6 orders.
    std::vector<std::size_t> at(symbols.size(), 0);
    while (true) {
      PolynomialOrder order;
      for (std::size_t i = 0; i < symbols.size(); ++i) {
        order.values.push_back({symbols.at(i), choices.at(i).at(at.at(i))});
      }
      if (holds(order)) return true;
      std::size_t i = 0;
      for (; i < symbols.size(); ++i) {
        if (++at.at(i) < choices.at(i).size()) break;
        at.at(i) = 0;
      }
      // Every digit has wrapped round to 0, so the whole product has been tried. Without symbols
      // this ends the loop after the one empty order.
      if (i == symbols.size()) return false;
    }
  }

 private:
  const Context& context_;
  const Shape shape_;
};

std::vector<SymbolId> SymbolsOf(const Terms& terms, const std::vector<Rule>& rules,
                                std::vector<SymbolId> more) {
  // A std::function rather than auto, so that the lambda can call itself by name for the
  // arguments.
  std::function<void(TermId)> add = [&](TermId t) {
    if (terms.IsVar(t)) return;
    more.push_back(terms.Head(t));
    for (const TermId argument : terms.Args(t)) add(argument);
  };
  for (const Rule& rule : rules) {
    add(rule.lhs);
    add(rule.rhs);
  }
  // std::unique drops only neighbours that are equal, so the sort must come first; it also puts
  // the symbols in the order of their numbers.
  std::sort(more.begin(), more.end());
  more.erase(std::unique(more.begin(), more.end()), more.end());
  return more;
}

// The rules of `rules` that `order` orients strictly.
std::vector<Rule> Strict(const Context& context, const PolynomialOrder& order,
                         const std::vector<Rule>& rules) {
  PolynomialValues values(context.terms, order);
  std::vector<Rule> strict;
  for (const Rule& rule : rules) {
    const std::optional<TermValue> lhs = values.Value(rule.lhs);
    const std::optional<TermValue> rhs = values.Value(rule.rhs);
    // A rule with a side that has no value counts as not strict, so it is left out rather than
    // ending the enumeration.
    if (lhs && rhs && StrictlyGreater(*lhs, *rhs)) strict.push_back(rule);
  }
  return strict;
}

TEST(InterpretationSearch, FindsAnOrderExactlyWhenOneExists) {
  // The enumeration below asks for every rule of a problem to be oriented, the search only for
  // those its values depend on. A problem fits this list only if that makes no difference to
  // whether an order exists.
  const std::vector<PairProblem> problems = {
      kQuot,
      kPredecessor,
      kDoubling,
      kSelfLoop,
      kOneOfTwo,
      {{{"F", 1}}, "", "F(s(s(x))) -> F(s(x))"},
      {{{"F", 1}}, "d(s(x)) -> s(d(x))\nd(0) -> 0", "F(s(x)) -> F(d(x))"},
      {{{"F", 2}}, "g(x) -> x", "F(s(x),y) -> F(g(x),s(y))\nF(x,s(y)) -> F(x,y)"},
      {{{"F", 1}}, "h(x,y) -> x", "F(s(x)) -> F(h(x,s(x)))"},
      {{{"F", 1}}, "p(s(x)) -> x\np(0) -> 0", "F(s(x)) -> F(p(p(s(s(x)))))"},
  };
  for (const Shape shape : {Shape::kLinear, Shape::kMaxZero, Shape::kMaxOfTwo}) {
    for (const PairProblem& problem : problems) {
      SCOPED_TRACE(problem.pairs + " in shape " + std::to_string(static_cast<int>(shape)));
      World world(problem.tuples);
      std::vector<Rule> pairs, usable;
      SymbolId c = 0;
      const std::optional<OrderFound> found = FindPair(world, problem, Searched(shape, 1), pairs, usable, c);
      // The inner call collects c and the symbols of the rules, the outer one adds those of the
      // pairs, so that each term the check evaluates has values for its symbols.
      const std::vector<SymbolId> symbols =
          SymbolsOf(world.context.terms, pairs, SymbolsOf(world.context.terms, usable, {c}));
      const bool exists =
          Enumeration(world.context, shape).Exists(symbols, c, false, [&](const PolynomialOrder& order) {
            // The pairs claimed as removed are exactly the strict ones of this order, and an order
            // without any is no answer, even if everything decreases weakly.
            const std::vector<Rule> removed = Strict(world.context, order, pairs);
            std::string why;
            return !removed.empty() &&
                   ReductionPairHolds(world.context, pairs, usable, c, order, removed, why);
          });
      EXPECT_EQ(found.has_value(), exists);
    }
  }
  // Some systems have no order: f(a) -> f(b) needs a >= b and g(b) -> g(a) needs b >= a, so the
  // two are equal and neither rule is strict.
  const std::vector<std::string> systems = {
      "plus(0,y) -> y\nplus(s(x),y) -> s(plus(x,y))",
      "f(g(x)) -> g(f(x))",
      "f(x) -> g(x,x)\ng(x,y) -> f(x)",
      "a -> b\nb -> a",
      "f(a) -> f(b)\ng(b) -> g(a)",
      "f(f(x)) -> f(g(x))\ng(x) -> x",
  };
  for (const std::string& system : systems) {
    SCOPED_TRACE(system);
    World world;
    const std::vector<Rule> rules = world.Rules(system);
    const std::optional<OrderFound> found =
        PolynomialRuleRemoval(world.context, rules, Searched(Shape::kLinear, 1), Deadline{});
    // Rule removal has no symbol c, and `monotone` restricts the enumeration to coefficients of 1,
    // the only ones that 1 bit and a minimum of 1 allow.
    const bool exists = Enumeration(world.context, Shape::kLinear)
                            .Exists(SymbolsOf(world.context.terms, rules, {}), std::nullopt, true,
                                    [&](const PolynomialOrder& order) {
                                      std::string why;
                                      return RuleRemovalHolds(world.context, rules, order,
                                                              Strict(world.context, order, rules), why);
                                    });
    EXPECT_EQ(found.has_value(), exists);
  }
}

TEST(InterpretationSearch, SameAnswerEveryRun) {
  std::vector<std::vector<std::string>> removed;
  std::vector<std::vector<std::pair<SymbolId, std::vector<LinearForm>>>> orders;
  for (int run = 0; run < 2; ++run) {
    // Each run reads the same texts in the same order into a new world, so equal symbols get equal
    // numbers and the orders can be compared directly.
    World world(kQuotAll.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    const std::optional<OrderFound> found =
        FindPair(world, kQuotAll, Searched(Shape::kMaxZero, 2), pairs, usable, c);
    ASSERT_TRUE(found);
    removed.push_back(world.Texts(found->removed));
    orders.emplace_back();
    for (const SymbolValue& value : found->order.values)
      orders.back().emplace_back(value.symbol, value.forms);
  }
  EXPECT_EQ(removed.at(0), removed.at(1));
  EXPECT_EQ(orders.at(0), orders.at(1));
}

TEST(InterpretationSearch, GivesUpPastItsBounds) {
  // A formula too small for the problem.
  {
    World world(kQuot.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    InterpretationSearch search = Searched(Shape::kLinear, 2);
    // Replaces the default bounds of 2^18, 2^20 and 2^22. KnownProblems finds an order for kQuot
    // with 1 bit, which lies within the 2 bits here, so finding nothing is due to the bounds.
    search.formula = sat::FormulaLimits{100, 1000, 10000};
    EXPECT_FALSE(FindPair(world, kQuot, search, pairs, usable, c));
  }
  // Bits the numbers cannot have.
  for (const int bits : {-1, 63}) {
    SCOPED_TRACE(bits);
    World world(kQuot.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    EXPECT_FALSE(FindPair(world, kQuot, Searched(Shape::kMaxZero, bits), pairs, usable, c));
    // Uses the rules that FindPair has just read, so it must come after that call: with `usable`
    // still empty, nothing would be found for want of rules, whatever the bits.
    EXPECT_FALSE(PolynomialRuleRemoval(world.context, usable, Searched(Shape::kLinear, bits), Deadline{}));
  }
  // A deadline passed.
  {
    World world(kQuot.tuples);
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    EXPECT_FALSE(FindPair(world, kQuot, Searched(Shape::kLinear, 2), pairs, usable, c,
                          Deadline{Clock::now() - std::chrono::seconds(1)}));
    EXPECT_FALSE(PolynomialRuleRemoval(world.context, usable, Searched(Shape::kLinear, 2),
                                       Deadline{Clock::now() - std::chrono::seconds(1)}));
  }
  // f nested n times, the greatest of two forms each, has 2^n forms: 8
  // times is kMaxEncodedForms of them, 9 times one too many.
  static_assert(kMaxEncodedForms == 256);
  for (const int depth : {8, 9}) {
    SCOPED_TRACE(depth);
    std::string term = "x";
    // Depth 2 gives f(f(x,y),y): each level nests the term so far in the first argument only, so
    // the text grows evenly while the forms double.
    for (int i = 0; i < depth; ++i) term = "f(" + term + ",y)";
    World world;
    std::vector<Rule> pairs, usable;
    SymbolId c = 0;
    // f(x,y) = x + 1 orients the pair at either depth, as x + 8 > x or x + 9 > x, so only the
    // bound on forms can make depth 9 fail.
    const std::optional<OrderFound> found =
        FindPair(world, {{}, "", term + " -> x"}, Searched(Shape::kMaxOfTwo, 1), pairs, usable, c);
    EXPECT_EQ(found.has_value(), depth == 8);
  }
  // No pairs, or no rules, nothing to remove.
  World world;
  EXPECT_FALSE(PolynomialReductionPair(world.context, {}, {},
                                       world.context.signature.Fresh("c", 2, SymbolKind::kFresh),
                                       Searched(Shape::kLinear, 1), Deadline{}));
  EXPECT_FALSE(PolynomialRuleRemoval(world.context, {}, Searched(Shape::kLinear, 1), Deadline{}));
}

}  // namespace
}  // namespace prover
