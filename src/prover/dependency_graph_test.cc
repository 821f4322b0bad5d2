/*
 * Checks the edges of the estimated graph on small systems, and the split of a graph into its
 * cyclic parts. The two steps are tested apart: the first from rules and pairs given as text, the
 * second from edge lists written by hand, so that a failure points at one of them. In both, a
 * graph is a list in which entry i holds the targets of pair i.
 */
#include "prover/dependency_graph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "prover/test_systems.h"

namespace prover {
namespace {

using Edges = std::vector<std::vector<uint32_t>>;

// The pairs are written with upper-case roots that no rule defines, as
// tuple symbols are; the rules say which symbols are defined.
TEST(ProverDependencyGraph, EdgesWhereTheCappedRightSideUnifies) {
  struct Case {
    const char* name;
    std::string rules;
    std::string pairs;
    Edges expected;
  };
  // In the second case pair 0 ends in G(b), which clashes with the G(a) of pair 1, so its list is
  // empty; pair 1 ends in F(a), the left side of pair 0. In the last case the rules define g with
  // one argument only, so the g with two stays uncapped and b clashes with a.
  const std::vector<Case> cases = {
      {"addition: the pair follows itself",
       "(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n)\n",
       "(VAR x y)\n(RULES\n P(s(x),y) -> P(x,y)\n)\n",
       {{0}}},
      {"constructors that clash give no edge",
       "(VAR x)\n(RULES\n f(x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(a) -> G(b)\n G(a) -> F(a)\n)\n",
       {{}, {0}}},
      {"a defined subterm may rewrite to anything",
       "(RULES\n g(a) -> b\n)\n",
       "(VAR x)\n(RULES\n F(b) -> F(g(a))\n H(b) -> H(c(a))\n)\n",
       {{0}, {}}},
      {"only the defined subterm is capped, not the constructor above it",
       "(VAR x)\n(RULES\n g(x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(s(s(a))) -> F(s(g(x)))\n F(0) -> F(0)\n)\n",
       {{0}, {1}}},
      {"a variable of both sides is renamed apart",
       "(VAR x)\n(RULES\n f(x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(x,x) -> F(s(x),x)\n)\n",
       {{0}}},
      {"each occurrence of a variable is capped apart",
       "(VAR x)\n(RULES\n f(x) -> x\n)\n",
       "(VAR x y)\n(RULES\n G(x,y) -> H(x,x)\n H(a,b) -> G(a,b)\n)\n",
       {{1}, {0}}},
      {"a repeated variable on the left still binds once",
       "(VAR x)\n(RULES\n f(x) -> x\n)\n",
       "(VAR x y)\n(RULES\n G(x) -> H(a,b)\n H(y,y) -> G(y)\n H(a,y) -> G(s(y))\n)\n",
       {{2}, {0}, {0}}},
      {"a constructor with a defined name of another arity",
       "(VAR x)\n(RULES\n g(x) -> x\n)\n",
       "(VAR x)\n(RULES\n F(g(a,x)) -> F(g(b,x))\n)\n",
       {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    const std::vector<Rule> rules = test::ReadRules(c.rules, context);
    // Read into the context that already holds the rules: IsDefined compares symbol numbers, so a
    // g in a pair is capped only if it has the number that g has in the rules.
    const std::vector<Rule> pairs = test::ReadRules(c.pairs, context);
    EXPECT_EQ(EstimatedGraph(context, pairs, rules), c.expected);
    // Computed again on the same context, with the fresh variables of the
    // first time in it, the graph is the same.
    EXPECT_EQ(EstimatedGraph(context, pairs, rules), c.expected);
  }
}

TEST(ProverDependencyGraph, CyclicComponentsInOrderOfTheirSmallestPair) {
  struct Case {
    const char* name;
    Edges edges;
    Edges expected;
  };
  // In "found last, listed first" the search goes 0, 3, 1, 2 and completes {1, 2} before {0, 3},
  // so the expected order holds only through the final sort. In "an edge back into a finished
  // component" the edge from 2 to 0 must be ignored, or 2 would never count as the root of {2, 3}.
  const std::vector<Case> cases = {
      {"no pairs", {}, {}},
      {"one pair without an edge", {{}}, {}},
      {"a self loop", {{0}}, {{0}}},
      {"a chain without cycles", {{1}, {2}, {3}, {}}, {}},
      {"a chain with one self loop in it", {{1}, {1, 2}, {}}, {{1}}},
      {"two components joined by an edge, and one alone",
       {{1}, {0, 2}, {3}, {2}, {4}, {}},
       {{0, 1}, {2, 3}, {4}}},
      {"found last, listed first", {{3}, {2}, {1}, {0, 1}}, {{0, 3}, {1, 2}}},
      {"cycles through one pair are one component", {{1}, {2}, {0, 3}, {1}}, {{0, 1, 2, 3}}},
      {"an edge back into a finished component", {{1}, {0}, {0, 3}, {2}}, {{0, 1}, {2, 3}}},
      {"many edges to one pair", {{3}, {3}, {3}, {0, 1}}, {{0, 1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CyclicComponents(c.edges), c.expected);
  }
}

// Deeper than a recursive search could go on the stack of a test.
TEST(ProverDependencyGraph, CyclicComponentsOfALongPath) {
  constexpr uint32_t kPairs = 500000;
  Edges path(kPairs);
  for (uint32_t i = 0; i + 1 < kPairs; ++i) path.at(i).push_back(i + 1);
  EXPECT_TRUE(CyclicComponents(path).empty());

  // One edge from the last pair to the first turns the path into a single cycle through all pairs.
  path.back().push_back(0);
  const Edges components = CyclicComponents(path);
  ASSERT_EQ(components.size(), 1u);
  ASSERT_EQ(components.at(0).size(), kPairs);
  // ASSERT stops at the first wrong number instead of reporting up to 500000 of them.
  for (uint32_t i = 0; i < kPairs; ++i) ASSERT_EQ(components.at(0).at(i), i);
}

}  // namespace
}  // namespace prover
