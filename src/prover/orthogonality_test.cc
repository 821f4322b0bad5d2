#include "prover/orthogonality.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prover/normal_forms.h"
#include "prover/orthogonality_check.h"
#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

constexpr NormalisingLimits kLimits{.max_steps = 1000, .max_size = 1000};

std::string PositionText(const Position& position) {
  std::string out = "[";
  for (std::size_t i = 0; i < position.size(); ++i) out += (i == 0 ? "" : ",") + std::to_string(position.at(i));
  return out + "]";
}

// "orthogonal", "R2 not left-linear", or "R1 R3 at [] on hd(:(x,xs)):
// x, 0; normal forms x, 0" (rules from 1, the inner one first).
std::string Described(const Context& context, const OrthogonalityClaim& claim) {
  const auto text = [&](TermId t) { return TermText(context.terms, context.signature, t); };
  switch (claim.kind) {
    case Orthogonality::kUndecided:
      return "undecided";
    case Orthogonality::kOrthogonal:
      return "orthogonal";
    case Orthogonality::kNotLeftLinear:
      return "R" + std::to_string(claim.rule + 1) + " not left-linear";
    case Orthogonality::kOverlap:
      break;
  }
  const Overlap& o = claim.overlap;
  std::string out = "R" + std::to_string(o.inner + 1) + " R" + std::to_string(o.outer + 1) + " at " +
                    PositionText(o.position) + " on " + text(o.term) + ": " + text(o.by_outer) + ", " +
                    text(o.by_inner);
  if (o.normal_forms) out += "; normal forms " + text(o.normal_forms->first) + ", " + text(o.normal_forms->second);
  return out;
}

// The claim for `rules` with the normal forms of its critical pair, as a
// YES would give them.
OrthogonalityClaim Found(Context& context, const std::vector<Rule>& rules) {
  OrthogonalityClaim claim = FindOrthogonality(context, rules, Deadline{});
  if (claim.kind == Orthogonality::kOverlap) {
    claim.overlap.normal_forms =
        NormalForms(context.terms, rules, claim.overlap.by_outer, claim.overlap.by_inner, kLimits, Deadline{});
  }
  return claim;
}

struct Case {
  const char* name;
  std::string rules;
  std::string found;
};

// Worked out by hand. The inner rule's variables are renamed with a prime;
// the outer rule keeps its own.
const Case kCases[] = {
    {"constructors apart", "plus(0,y) -> y\nplus(s(x),y) -> s(plus(x,y))", "orthogonal"},
    {"a rule with itself at the root does not count", "f(x) -> g(f(x))", "orthogonal"},
    {"an argument that is a variable is no position to overlap", "f(g(x),y) -> x\nh(x) -> x", "orthogonal"},
    {"a name with two numbers of arguments is two symbols", "f -> a\ng(f(x)) -> x\nh(f) -> f(a)",
     "R1 R3 at [1] on h(f): f(a), h(a); normal forms f(a), h(a)"},
    {"only f/1 under g: no overlap with the constant f", "f -> a\ng(f(x)) -> x", "orthogonal"},
    // Both orders overlap at the root; the smaller inner rule comes first.
    {"at the root, the first rule inner", "f(a) -> b\nf(x) -> c",
     "R1 R2 at [] on f(a): c, b; normal forms c, b"},
    // The first rule overlaps nothing; the second unifies below the root of
    // the first.
    {"below the root, the later rule inner", "f(g(x)) -> x\ng(a) -> b",
     "R2 R1 at [1] on f(g(a)): a, f(b); normal forms a, f(b)"},
    {"a rule with itself below the root", "f(f(x)) -> x",
     "R1 R1 at [1] on f(f(f(x'))): f(x'), f(x'); normal forms f(x'), f(x')"},
    // The shortest position first, then the leftmost.
    {"the shortest position, then the leftmost", "g(f(f(x)),f(y)) -> x\nf(a) -> b",
     "R2 R1 at [2] on g(f(f(x)),f(a)): x, g(f(f(x)),b); normal forms x, g(f(f(x)),b)"},
    {"a rule given twice overlaps at the root", "f(x) -> a\nf(x) -> a",
     "R1 R2 at [] on f(x): a, a; normal forms a, a"},
    {"the same normal form", "f(a) -> b\nf(x) -> c\nb -> c",
     "R1 R2 at [] on f(a): c, b; normal forms c, c"},
    {"a variable as the left-hand side overlaps every rule", "a -> b\nx -> c(x,x)",
     "R2 R1 at [] on a: b, c(a,a)"},
    // Not left-linear comes before the overlap of R1 and R3.
    {"not left-linear", "f(x,y) -> a\neq(x,x) -> t\nf(a,y) -> b", "R2 not left-linear"},
    {"a stream rule against the fixed hd rule",
     "hd(zs) -> 0\ntl(zs) -> zs\nhd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs",
     "R1 R3 at [] on hd(:(x,xs)): x, 0; normal forms x, 0"},
    // R1 has the rarer symbol at its second argument, R2 a variable there:
    // at the root of R2 each may unify with the other.
    {"a rule met through a variable where its rarest symbol is", "f(g(x),c) -> x\nf(g(y),z) -> y",
     "R1 R2 at [] on f(g(y),c): y, y; normal forms y, y"},
    // The index lets these through, the same symbols at the root and the
    // argument it looks at; only unification tells them apart.
    {"apart deeper than the index looks", "f(g(a)) -> b\nf(g(b)) -> c", "orthogonal"},
    {"a rule apart from itself below the root", "f(g(f(a))) -> b", "orthogonal"},
    {"a stream system that is orthogonal",
     "hd(zip(xs,zs)) -> hd(xs)\ntl(zip(xs,zs)) -> zip(zs,tl(xs))\nhd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs",
     "orthogonal"},
};

TEST(Orthogonality, FindsTheFirstReasonAndTheCheckAgrees) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    test::World world({}, "x y z xs zs");
    const std::vector<Rule> rules = world.Rules(c.rules);
    const OrthogonalityClaim claim = Found(world.context, rules);
    EXPECT_EQ(Described(world.context, claim), c.found);
    std::string why;
    EXPECT_TRUE(OrthogonalityHolds(world.context, rules, claim, true, why)) << why;
  }
}

TEST(Orthogonality, ARenamedVariableSkipsTheNamesTaken) {
  // x' is a variable of the input, though no rule uses it, and x'' a
  // constant.
  test::World world({}, "x x'");
  const std::vector<Rule> rules = world.Rules("f(f(x)) -> x\ng(x'') -> x''");
  EXPECT_EQ(Described(world.context, Found(world.context, rules)),
            "R1 R1 at [1] on f(f(f(x'''))): f(x'''), f(x'''); normal forms f(x'''), f(x''')");
}

TEST(Orthogonality, ADeadlinePassedLeavesItUndecided) {
  test::World world;
  const std::vector<Rule> rules = world.Rules("f(a) -> b\nf(x) -> c");
  const Deadline passed{Clock::time_point::min()};
  EXPECT_EQ(FindOrthogonality(world.context, rules, passed).kind, Orthogonality::kUndecided);
  bool cut = false;
  EXPECT_FALSE(FirstOverlap(world.context.terms, rules, passed, cut));
  EXPECT_TRUE(cut);
}

TEST(Orthogonality, FindsTheOneOverlapAmongManyRulesOfOneRoot) {
  // hd over a thousand stream symbols, and one more hd rule that overlaps
  // only the last of them.
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "hd(s" + std::to_string(i) + "(xs)) -> 0\n";
  text += "hd(s999(:(x,xs))) -> x\n";
  test::World world({}, "x xs");
  const std::vector<Rule> rules = world.Rules(text);
  bool cut = false;
  const std::optional<OverlapSite> site = FirstOverlap(world.context.terms, rules, Deadline{}, cut);
  ASSERT_TRUE(site);
  EXPECT_EQ(*site, (OverlapSite{999, 1000, {}}));
}

TEST(Orthogonality, FindsTheOverlapOfRulesThatShareACommonSymbolAtOneArgument) {
  // f(g(x),c<i>) for a thousand constants, all with g at the first
  // argument, and one more rule that overlaps only f(g(x),c700).
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "f(g(x),c" + std::to_string(i) + ") -> x\n";
  test::World world({}, "x y");
  bool cut = false;
  const std::vector<Rule> orthogonal = world.Rules(text);
  EXPECT_FALSE(FirstOverlap(world.context.terms, orthogonal, Deadline{}, cut));
  EXPECT_FALSE(cut);
  const std::vector<Rule> rules = world.Rules(text + "f(y,c700) -> y\n");
  const std::optional<OverlapSite> site = FirstOverlap(world.context.terms, rules, Deadline{}, cut);
  ASSERT_TRUE(site);
  EXPECT_EQ(*site, (OverlapSite{700, 1000, {}}));
}

}  // namespace
}  // namespace prover
