/*
 * Runs the loop search on small rewrite systems whose outcome is known and compares the loops as
 * text. Each test reads rules into a Context, searches in that same Context and, where the loop
 * itself matters, prints it, so one string checks start term, steps, position and substitution
 * together. A loop must be printed and replayed with the Context it was found in, since its terms
 * and variables are looked up there. The last test starts from a loop the search found and checks
 * that the replay refuses altered copies of it.
 */
#include "prover/loops.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "prover/loop_check.h"
#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

// Joins the argument numbers from the outermost inwards, so {1, 1} gives "1.1". The empty position
// is the whole term and gets a word of its own, as it would otherwise print as nothing.
std::string PositionText(const Position& position) {
  if (position.empty()) return "root";
  std::string out;
  for (const uint32_t index : position) {
    if (!out.empty()) out += '.';
    out += std::to_string(index);
  }
  return out;
}

// "f(a) R1@root R2@1 at root {x=s(x)}": the term, each step's rule (from
// 1) and position, the loop's position and its substitution by names.
std::string LoopText(const Context& context, const Loop& loop) {
  std::string out = TermText(context.terms, context.signature, loop.term);
  for (const LoopStep& step : loop.steps) {
    // Steps store the rule as an index from 0, so index 1 prints as R2.
    out += " R" + std::to_string(step.rule + 1) + "@" + PositionText(step.position);
  }
  // Sorting by name makes the text independent of the order in which the substitution lists its
  // variables: a swap prints as {x=y, y=x} either way.
  std::map<std::string, std::string> by_name;
  for (const auto& [variable, term] : loop.substitution) {
    by_name.emplace(context.signature.variable_name(variable),
                    TermText(context.terms, context.signature, term));
  }
  std::string substitution;
  for (const auto& [variable, term] : by_name) {
    substitution += (substitution.empty() ? "" : ", ") + variable + "=" + term;
  }
  return out + " at " + PositionText(loop.position) + " {" + substitution + "}";
}

// Searches with a default Deadline, so that the limits alone decide when a search without a loop
// ends.
std::optional<Loop> Find(Context& context, const std::vector<Rule>& rules,
                           const LoopSearchLimits& limits = {}) {
  return FindLoop(context, rules, limits, Deadline{});
}

// The loops worked out by hand: the shortest, which breadth first finds,
// with the variables renamed x, y, ... in the order they occur.
TEST(LoopSearch, FindsTheShortestLoopOrNoneWhenTheRulesTerminate) {
  struct Case {
    const char* name;
    // Names listed under VAR are variables and the rest are symbols. In f(y,x) -> f(y,x) with only
    // y declared, x is a constant, so the loop's variable is printed as y to keep the two apart.
    std::string rules;
    std::string loop;  // empty: none is found
  };
  // The substitution turns the start term into the subterm at the loop's position. For f(x) ->
  // g(f(s(x))) the subterm at 1 is f(s(x)), which is f(x) with x replaced by s(x), hence "at 1
  // {x=s(x)}". Where unifying already makes both terms equal, the braces stay empty: f(0,y) ->
  // f(y,0) with y = 0 takes f(0,0) to itself.
  const std::vector<Case> cases = {
      {"a rule that rewrites to its left-hand side", "(VAR x)\n(RULES\n f(x) -> f(x)\n)\n",
       "f(x) R1@root at root {}"},
      {"two ground rules in a cycle", "(RULES\n f(a) -> g(b)\n g(b) -> f(a)\n)\n",
       "f(a) R1@root R2@root at root {}"},
      {"a step inside the term", "(RULES\n f(a) -> f(b)\n b -> a\n)\n",
       "f(a) R1@root R2@1 at root {}"},
      {"a stream that reads itself",
       "(VAR xs ys)\n(RULES\n hd(alt) -> hd(zip(alt,alt))\n hd(zip(xs,ys)) -> hd(xs)\n)\n",
       "hd(alt) R1@root R2@root at root {}"},
      {"a left-hand side unified with the term it rewrites to",
       "(VAR zs z)\n(RULES\n hd(f2) -> hd(f1(1,0))\n hd(f1(1,z)) -> hd(f1(z,z))\n"
       " hd(f1(0,zs)) -> hd(zs)\n)\n",
       "hd(f1(1,1)) R2@root at root {}"},
      {"a loop of one step where a longer one exists too",
       "(VAR x y)\n(RULES\n f(s(x),y) -> f(x,s(y))\n f(0,y) -> f(y,0)\n)\n",
       "f(0,0) R2@root at root {}"},
      {"the start term instantiated at the end of two steps",
       "(VAR x)\n(RULES\n f(x,a) -> f(b,x)\n b -> a\n)\n", "f(a,a) R1@root R2@1 at root {}"},
      {"the second rule's left-hand side as start term",
       "(VAR x y z)\n(RULES\n g(x) -> h(x,x)\n h(s(y),z) -> g(z)\n)\n",
       "h(s(x),s(x)) R2@root R1@root at root {}"},
      {"a substitution that grows the term", "(VAR x)\n(RULES\n f(x) -> f(s(x))\n)\n",
       "f(x) R1@root at root {x=s(x)}"},
      {"a substitution that swaps the variables", "(VAR x y)\n(RULES\n f(x,y) -> f(y,x)\n)\n",
       "f(x,y) R1@root at root {x=y, y=x}"},
      {"the start term below the root", "(VAR x)\n(RULES\n f(x) -> g(f(s(x)))\n)\n",
       "f(x) R1@root at 1 {x=s(x)}"},
      {"a loop that needs narrowing inside the term",
       "(VAR x xs)\n(RULES\n ones -> cons(1,n_ones)\n len(cons(x,xs)) -> s(len(mark(xs)))\n"
       " mark(n_ones) -> ones\n)\n",
       "len(cons(x,n_ones)) R2@root R3@1.1 R1@1.1 at 1 {x=1}"},
      {"narrowing with a rule that has variables of its own",
       "(VAR x y)\n(RULES\n f(x,c) -> g(x)\n g(s(y)) -> f(s(y),y)\n)\n",
       "f(s(c),c) R1@root R2@root at root {}"},
      {"a variable named by a symbol's name is renamed", "(VAR y)\n(RULES\n f(y,x) -> f(y,x)\n)\n",
       "f(y,x) R1@root at root {}"},
      {"a rule with a variable on the right only is passed over, and counted",
       "(VAR x y)\n(RULES\n f(x) -> y\n g(a) -> g(a)\n)\n", "g(a) R2@root at root {}"},
      {"a rule with a variable as left-hand side is passed over",
       "(VAR x)\n(RULES\n x -> f(x)\n g(a) -> g(b)\n)\n", ""},
      {"addition", "(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n)\n", ""},
      {"a symbol pushed through another", "(VAR x)\n(RULES\n f(g(x)) -> g(f(x))\n)\n", ""},
      {"a nonlinear left-hand side that its right-hand side cannot be",
       "(VAR x)\n(RULES\n f(x,x) -> f(a,b)\n)\n", ""},
      {"a left-hand side that unifies with no term it rewrites to",
       "(VAR x)\n(RULES\n f(a,x) -> f(x,b)\n)\n", ""},
      {"a counter moved from one argument to the other",
       "(VAR x y)\n(RULES\n f(s(x),y) -> f(x,s(y))\n)\n", ""},
      {"a left-hand side that only the occurs check keeps from unifying",
       "(VAR x)\n(RULES\n f(s(x)) -> f(x)\n)\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Context for each case keeps the symbols and variable names of one system from changing
    // the names expected for the next.
    Context context;
    const std::vector<Rule> rules = test::ReadRules(c.rules, context);
    const std::optional<Loop> loop = Find(context, rules);
    if (c.loop.empty()) {
      // The message is evaluated only when the expectation fails, and then there is a loop to
      // dereference.
      EXPECT_FALSE(loop.has_value()) << LoopText(context, *loop);
      continue;
    }
    // ASSERT leaves the whole test, so the dereferences below are reached only with a loop, and
    // later cases do not run after a miss.
    ASSERT_TRUE(loop.has_value());
    EXPECT_EQ(LoopText(context, *loop), c.loop);
    EXPECT_FALSE(loop->found_by.empty());
    std::string why;
    // Replays the loop against the rules as read, which checks the steps themselves and not just
    // their printed form.
    EXPECT_TRUE(LoopHolds(context.terms, rules, *loop, why)) << why;
  }
}

// The same system gives the same loop, names and all, whatever the tables
// held before.
TEST(LoopSearch, GivesTheSameLoopEveryTime) {
  // This loop needs narrowing: len(cons(x,n_ones)) goes to s(len(mark(n_ones))), then
  // s(len(ones)), then s(len(cons(1,n_ones))), whose subterm at 1 is the start term with x=1.
  const std::string text =
      "(VAR x xs)\n(RULES\n ones -> cons(1,n_ones)\n len(cons(x,xs)) -> s(len(mark(xs)))\n"
      " mark(n_ones) -> ones\n)\n";
  Context fresh;
  const std::vector<Rule> fresh_rules = test::ReadRules(text, fresh);
  const std::optional<Loop> first = Find(fresh, fresh_rules);
  ASSERT_TRUE(first.has_value());
  // The second search runs in the same Context, with whatever the first one left in its tables.
  const std::optional<Loop> again = Find(fresh, fresh_rules);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(LoopText(fresh, *again), LoopText(fresh, *first));

  Context used;
  // The extra variables and the unrelated term go in before the rules are read, so that the rules
  // meet tables already in use.
  for (int i = 0; i < 50; ++i) used.signature.FreshVariable("x");
  used.terms.App(used.signature.Intern("unrelated", 0), {});
  const std::vector<Rule> used_rules = test::ReadRules(text, used);
  const std::optional<Loop> other = Find(used, used_rules);
  ASSERT_TRUE(other.has_value());
  // Loops from two Contexts can be compared only as text, since term and variable numbers have
  // meaning only within their own tables.
  EXPECT_EQ(LoopText(used, *other), LoopText(fresh, *first));
}

TEST(LoopSearch, StopsAtItsLimits) {
  // The loop f(a) -> g(b) -> f(a) takes two steps.
  const std::string text = "(RULES\n f(a) -> g(b)\n g(b) -> f(a)\n)\n";
  struct Case {
    const char* name;
    LoopSearchLimits limits;
    Deadline deadline;
    bool found;
  };
  // The limits are given in the order expansions, term size, steps, so {100, 40, 1} allows one
  // step where the loop takes two. The earliest time point the clock can represent serves as a
  // deadline that has already passed.
  const std::vector<Case> cases = {
      {"enough", {100, 40, 2}, {}, true},
      {"one step too few", {100, 40, 1}, {}, false},
      {"no expansion", {0, 40, 12}, {}, false},
      {"the deadline passed", {100, 40, 12}, {Clock::time_point::min()}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    const std::vector<Rule> rules = test::ReadRules(text, context);
    EXPECT_EQ(FindLoop(context, rules, c.limits, c.deadline).has_value(), c.found);
  }
}

// The search's terms are its own: a search that finds nothing leaves the
// terms every technique shares as they were.
TEST(LoopSearch, AddsNoSharedTermWhenItFindsNothing) {
  Context context;
  const std::vector<Rule> rules =
      test::ReadRules("(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n)\n", context);
  // Taken after the rules are read, because reading them adds their own terms to the table.
  const std::size_t before = context.terms.size();
  EXPECT_FALSE(Find(context, rules).has_value());
  EXPECT_EQ(context.terms.size(), before);
}

TEST(LoopCheck, RefusesALoopThatWasTamperedWith) {
  Context context;
  const std::vector<Rule> rules = test::ReadRules("(RULES\n f(a) -> f(b)\n b -> a\n)\n", context);
  const std::optional<Loop> found = Find(context, rules);
  ASSERT_TRUE(found.has_value());
  // The changes below are wrong only for this exact loop, and they index its second step, so the
  // test stops here if the search returns another.
  ASSERT_EQ(LoopText(context, *found), "f(a) R1@root R2@1 at root {}");
  struct Case {
    const char* name;
    std::function<void(Loop&)> change;
  };
  // The loop runs f(a), f(b), f(a). Without the last step it ends at f(b), no instance of f(a);
  // without the first, or with the steps swapped, b -> a meets a instead of b. With no steps f(a)
  // trivially equals itself, so an empty loop must be refused for being empty. f has no second
  // argument, rule index 2 is past the two rules, and the subterm at 1 of the final f(a) is just
  // a.
  const std::vector<Case> cases = {
      {"the last step dropped", [](Loop& loop) { loop.steps.pop_back(); }},
      {"the first step dropped", [](Loop& loop) { loop.steps.erase(loop.steps.begin()); }},
      {"every step dropped", [](Loop& loop) { loop.steps.clear(); }},
      {"a step at the root instead of below it", [](Loop& loop) { loop.steps.at(1).position = {}; }},
      {"a step at no position of the term", [](Loop& loop) { loop.steps.at(1).position = {2}; }},
      {"a step by another rule", [](Loop& loop) { loop.steps.at(1).rule = 0; }},
      {"a step by no rule", [](Loop& loop) { loop.steps.at(1).rule = 2; }},
      {"the steps in the other order", [](Loop& loop) { std::swap(loop.steps.at(0), loop.steps.at(1)); }},
      {"the loop's position wrong", [](Loop& loop) { loop.position = {1}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each change works on a fresh copy, so changes do not add up and the loop found stays intact
    // for the last check.
    Loop loop = *found;
    c.change(loop);
    std::string why;
    EXPECT_FALSE(LoopHolds(context.terms, rules, loop, why));
    // A refusal must also give its reason.
    EXPECT_FALSE(why.empty());
  }
  std::string why;
  // The unaltered loop still holds, which shows that the refusals came from the changes and not
  // from the rules or the Context.
  EXPECT_TRUE(LoopHolds(context.terms, rules, *found, why)) << why;
}

}  // namespace
}  // namespace prover
