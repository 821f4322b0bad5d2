/*
 * Runs the criterion on the dependency pairs of small rule systems and compares the projection and
 * the removed pairs as text. The table covers the choice between projections, the limit on tries
 * and the ways to end without a result; a second test passes rules whose roots are ordinary
 * symbols.
 */
#include "prover/subterm_criterion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "prover/dependency_pairs.h"
#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

// The pairs of the rules, whose roots are tuple symbols as the criterion
// needs.
std::vector<Rule> PairsOf(const std::string& text, Context& context) {
  return ComputeDependencyPairs(context, test::ReadRules(text, context)).pairs;
}

TEST(ProverSubtermCriterion, FindsTheProjectionThatRemovesMostPairs) {
  struct Case {
    const char* name;
    std::string rules;
    std::size_t max_tries;
    std::optional<std::vector<std::string>> projection;  // "f#/2:1", or no projection
    std::vector<std::string> removed;
  };
  // In the second row, argument 1 makes only the first pair strict (x inside s(x)) and leaves the
  // other two equal, while argument 2 makes the last two strict, so 2 beats 1. With one try the
  // search stops after argument 1. In the row with two symbols, g# at 2 and h# at 1 compare s(y)
  // with y and s(x) with x, both strict. In the last row the rule c -> c makes c a defined symbol,
  // so f#(0) -> c# becomes a pair whose right root has no argument to project to.
  const std::vector<Case> cases = {
      {"addition",
       "(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n)\n",
       100,
       {{"plus#/2:1"}},
       {"plus#(s(x),y) -> plus#(x,y)"}},
      {"the second argument removes two pairs, the first one",
       "(VAR x y)\n(RULES\n f(s(x),y) -> f(x,y)\n f(x,s(y)) -> f(x,y)\n"
       " f(s(x),s(y)) -> f(s(x),y)\n)\n",
       100,
       {{"f#/2:2"}},
       {"f#(x,s(y)) -> f#(x,y)", "f#(s(x),s(y)) -> f#(s(x),y)"}},
      {"within one try, the first projection",
       "(VAR x y)\n(RULES\n f(s(x),y) -> f(x,y)\n f(x,s(y)) -> f(x,y)\n"
       " f(s(x),s(y)) -> f(s(x),y)\n)\n",
       1,
       {{"f#/2:1"}},
       {"f#(s(x),y) -> f#(x,y)"}},
      {"no try", "(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n)\n", 0,
       std::nullopt, {}},
      {"two tuple symbols, chosen together",
       "(VAR x y)\n(RULES\n g(x,s(y)) -> h(y,x)\n h(s(x),y) -> g(y,x)\n)\n",
       100,
       {{"g#/2:2", "h#/2:1"}},
       {"g#(x,s(y)) -> h#(y,x)", "h#(s(x),y) -> g#(y,x)"}},
      {"a pair kept as it projects to equal terms",
       "(VAR x y)\n(RULES\n f(s(x),y) -> f(x,y)\n f(x,y) -> f(x,c(y))\n)\n",
       100,
       {{"f#/2:1"}},
       {"f#(s(x),y) -> f#(x,y)"}},
      {"a projection that breaks another pair is none",
       "(VAR x y)\n(RULES\n f(s(x),y) -> f(x,y)\n f(x,s(y)) -> f(s(x),y)\n)\n",
       100,
       {{"f#/2:2"}},
       {"f#(x,s(y)) -> f#(s(x),y)"}},
      {"arguments swapped: no projection",
       "(VAR x y)\n(RULES\n f(s(x),y) -> f(y,x)\n)\n",
       100,
       std::nullopt,
       {}},
      {"only equal terms: nothing to remove",
       "(VAR x)\n(RULES\n f(x) -> f(x)\n)\n",
       100,
       std::nullopt,
       {}},
      {"the right side larger",
       "(VAR x)\n(RULES\n f(x) -> f(s(x))\n)\n",
       100,
       std::nullopt,
       {}},
      {"a tuple symbol without arguments",
       "(VAR x)\n(RULES\n f(s(x)) -> f(x)\n f(0) -> c\n c -> c\n)\n",
       100,
       std::nullopt,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Term and symbol numbers mean something only within their context, so each case starts a new
    // one and uses it for reading, searching and printing alike.
    Context context;
    const std::vector<Rule> pairs = PairsOf(c.rules, context);
    const std::optional<SubtermResult> result = SubtermCriterion(context, pairs, c.max_tries);
    // Once both agree on having a value, the check below is enough to make *c.projection valid
    // too.
    ASSERT_EQ(result.has_value(), c.projection.has_value());
    if (!result) continue;
    std::vector<std::string> projection;
    for (const Projection& p : result->projection) {
      projection.push_back(SymbolText(context.signature, p.symbol) + ":" + std::to_string(p.argument));
    }
    EXPECT_EQ(projection, *c.projection);
    std::vector<std::string> removed;
    for (const Rule& pair : result->removed) removed.push_back(RuleText(context.terms, context.signature, pair));
    EXPECT_EQ(removed, c.removed);
  }
}

// Pairs whose roots are not tuple symbols are not the criterion's.
TEST(ProverSubtermCriterion, RefusesRootsThatAreNoTupleSymbols) {
  Context context;
  InputSystem system;
  plain::InputFault fault;
  ASSERT_TRUE(ReadSystem("(VAR x)\n(RULES\n F(s(x)) -> F(x)\n)\n", context, system, fault)) << fault.what;
  // The argument does shrink, from s(x) to x, so it is the kind of the root F that makes the
  // criterion refuse.
  EXPECT_FALSE(SubtermCriterion(context, system.rules, 100).has_value());
}

}  // namespace
}  // namespace prover
