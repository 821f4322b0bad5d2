/*
 * Tests the operations on terms against small examples written as text. A World reads terms into
 * its own context and prints terms and substitutions back, so the expected values can be plain
 * strings. Most tests run a table of cases and build a new World for each, so that symbols and
 * variables made by one case cannot affect the next. Results are compared as text, as term
 * numbers, or both; the number comparisons rest on equal terms sharing one number, which the first
 * test checks.
 */
#include "prover/substitution.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "prover/input_system.h"
#include "prover/term_text.h"

namespace prover {
namespace {

// Terms read from the plain syntax into one context, with the variables
// given and every other name a symbol.
class World {
 public:
  // The names listed here are read as variables and any other name as a symbol, so a test that
  // needs x1 as a variable has to list it.
  explicit World(std::string variables = "x y z u v w") : variables_(std::move(variables)) {}

  // Wraps the text into a system of one rule with the same term on both sides and returns the left
  // one; "g(x)" is read as the rule g(x) -> g(x). Calls on one World share its context, so the
  // same text gives the same number again.
  TermId Term(const std::string& text) {
    const std::string input = "(VAR " + variables_ + ")\n(RULES\n" + text + " -> " + text + "\n)\n";
    InputSystem system;
    plain::InputFault fault;
    EXPECT_TRUE(ReadSystem(input, context, system, fault)) << text << ": " << fault.what;
    // A failed read is reported by the expectation above but does not stop the test, so an empty
    // system has to give some number instead of making at() throw.
    return system.rules.empty() ? 0 : system.rules.at(0).lhs;
  }
  Rule RuleOf(const std::string& lhs, const std::string& rhs) { return {Term(lhs), Term(rhs)}; }

  VarId Variable(const std::string& name) { return context.signature.Variable(name); }
  std::string Text(TermId t) const { return TermText(context.terms, context.signature, t); }

  Substitution Sigma(const std::vector<std::pair<std::string, std::string>>& bindings) {
    Substitution sigma;
    // If a variable is listed twice, its first binding stays.
    for (const auto& [variable, term] : bindings) sigma.emplace(Variable(variable), Term(term));
    return sigma;
  }
  // "x:=a y:=g(b)", by the variables' names.
  std::string SigmaText(const Substitution& sigma) const {
    // The substitution is ordered by variable number, which depends on what was read first;
    // sorting by name makes the text independent of that.
    std::map<std::string, std::string> by_name;
    for (const auto& [variable, term] : sigma) {
      by_name.emplace(context.signature.variable_name(variable), Text(term));
    }
    std::string out;
    for (const auto& [variable, term] : by_name) out += (out.empty() ? "" : " ") + variable + ":=" + term;
    return out;
  }

  // Public, because the tests pass its term table and signature straight to the functions under
  // test.
  Context context;

 private:
  std::string variables_;
};

TEST(ProverSubstitution, EqualTermsAreOneNumber) {
  World world;
  Terms& terms = world.context.terms;
  const TermId t = world.Term("f(x,g(y))");
  // Match, Unify and IsSubtermOrEqual compare terms by number alone, so they would be wrong if
  // reading a term twice gave two numbers.
  EXPECT_EQ(world.Term("f(x,g(y))"), t);
  EXPECT_NE(world.Term("f(y,g(x))"), t);
  EXPECT_NE(world.Term("f(x,g(x))"), t);
  // The same name with another number of arguments is another symbol.
  EXPECT_NE(world.Term("g(x,y)"), world.Term("g(x)"));
  // A constant and a symbol of one argument are different symbols too, even under one name.
  EXPECT_NE(world.Term("a"), world.Term("a(x)"));

  // Built by hand, the term is the one read.
  const SymbolId f = *world.context.signature.Find("f", 2);
  // The lookup needs the arity as well as the name, and finds the symbols that reading `t` has
  // entered.
  const SymbolId g = *world.context.signature.Find("g", 1);
  const TermId x = terms.Var(world.Variable("x"));
  const TermId y = terms.Var(world.Variable("y"));
  EXPECT_EQ(terms.App(f, {x, terms.App(g, {y})}), t);
  EXPECT_EQ(terms.Var(world.Variable("x")), x);

  EXPECT_FALSE(terms.IsVar(t));
  EXPECT_EQ(terms.Head(t), f);
  ASSERT_EQ(terms.Args(t).size(), 2u);
  EXPECT_EQ(terms.Arg(t, 0), x);
  EXPECT_EQ(world.Text(terms.Arg(t, 1)), "g(y)");
  // At depends on this exception to refuse an argument number that is too large.
  EXPECT_THROW(static_cast<void>(terms.Arg(t, 2)), std::out_of_range);
  EXPECT_TRUE(terms.IsVar(x));
  EXPECT_EQ(terms.VarOf(x), world.Variable("x"));
  // A constant is an application without arguments, so code that walks terms needs no case of its
  // own for it.
  EXPECT_TRUE(terms.Args(world.Term("a")).empty());
}

// Apply replaces all variables at once: a variable in the term another is
// replaced by is left as it is.
TEST(ProverSubstitution, ApplyReplacesEveryMappedVariableAtOnce) {
  struct Case {
    const char* name;
    std::string term;
    std::vector<std::pair<std::string, std::string>> sigma;
    std::string expected;
  };
  // In the first case x:=h(y) and y:=a must give f(h(y),g(a)); applying them in turn would also
  // change the new y and give f(h(a),g(a)). The swap would likewise end as f(x,x) instead of
  // f(y,x).
  const std::vector<Case> cases = {
      {"simultaneous, not one after the other",
       "f(x,g(y))",
       {{"x", "h(y)"}, {"y", "a"}},
       "f(h(y),g(a))"},
      {"every occurrence", "f(x,f(x,z))", {{"x", "g(z)"}}, "f(g(z),f(g(z),z))"},
      {"a swap", "f(x,y)", {{"x", "y"}, {"y", "x"}}, "f(y,x)"},
      {"a variable mapped", "x", {{"x", "h(x)"}}, "h(x)"},
      {"an unmapped variable stays", "f(z,a)", {{"x", "b"}}, "f(z,a)"},
      {"a constant", "a", {{"x", "b"}}, "a"},
      {"the empty substitution", "f(x,g(y))", {}, "f(x,g(y))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    const TermId t = world.Term(c.term);
    const Substitution sigma = world.Sigma(c.sigma);
    const TermId applied = Apply(world.context.terms, t, sigma);
    EXPECT_EQ(world.Text(applied), c.expected);
    // The result must also carry the number that reading the expected text gives, not just print
    // alike.
    EXPECT_EQ(applied, world.Term(c.expected));
  }
}

TEST(ProverSubstitution, MatchFindsTheInstanceOrNothing) {
  struct Case {
    const char* name;
    std::string pattern;
    std::string term;
    std::vector<std::pair<std::string, std::string>> given;
    std::optional<std::string> expected;  // the substitution, or no match
  };
  // The given bindings are put into the substitution before matching. With x:=a given, f(x,y)
  // matches f(a,b) and adds y:=b; with x:=b given, the first argument already disagrees. Binding x
  // to g(x) is allowed, since the term's own variables stand for themselves.
  const std::vector<Case> cases = {
      {"variables bound", "f(x,y)", "f(a,g(b))", {}, "x:=a y:=g(b)"},
      {"a repeated variable, one term", "f(x,x)", "f(g(a),g(a))", {}, "x:=g(a)"},
      {"a repeated variable, two terms", "f(x,x)", "f(a,b)", {}, std::nullopt},
      {"another root", "f(x,y)", "h(x,y)", {}, std::nullopt},
      {"a symbol against a variable of the term", "f(a,x)", "f(y,b)", {}, std::nullopt},
      {"the term's variables are constants", "f(x,y)", "f(y,x)", {}, "x:=y y:=x"},
      {"no occurs check", "x", "g(x)", {}, "x:=g(x)"},
      {"deep", "f(g(x),h(y,z))", "f(g(g(a)),h(b,x))", {}, "x:=g(a) y:=b z:=x"},
      {"the same name with another arity", "g(x)", "g(a,b)", {}, std::nullopt},
      {"a given binding agrees", "f(x,y)", "f(a,b)", {{"x", "a"}}, "x:=a y:=b"},
      {"a given binding disagrees", "f(x,y)", "f(a,b)", {{"x", "b"}}, std::nullopt},
      {"a given binding of another variable is kept", "f(x)", "f(a)", {{"z", "c"}}, "x:=a z:=c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    const TermId pattern = world.Term(c.pattern);
    const TermId t = world.Term(c.term);
    Substitution sigma = world.Sigma(c.given);
    const bool matched = Match(world.context.terms, pattern, t, sigma);
    // An assertion, since the lines below read the expected text, which a case without a match
    // does not have.
    ASSERT_EQ(matched, c.expected.has_value());
    if (!matched) continue;
    // The text covers the whole substitution, so a given binding that the pattern never uses, such
    // as z:=c, must still be there.
    EXPECT_EQ(world.SigmaText(sigma), *c.expected);
    // This is what a match means, and it holds for x:=g(x) too, because Apply does not go into the
    // terms it puts in.
    EXPECT_EQ(Apply(world.context.terms, pattern, sigma), t);
  }
}

// The unifier's common instance is compared with the expected one up to the
// names of its variables, since a most general unifier may bind x to y or
// y to x; each is an instance of the other exactly when they are variants.
TEST(ProverSubstitution, UnifyGivesAnIdempotentMostGeneralUnifier) {
  struct Case {
    const char* name;
    std::string s;
    std::string t;
    std::optional<std::string> instance;  // the common instance, or no unifier
  };
  // In the first case x:=g(z) comes from the first arguments; then g(y) meets x, which stands for
  // g(z), and y:=z follows. The instance f(g(z),g(z)) is the expected f(g(y),g(y)) up to names. In
  // the case found late, x:=y and y:=z are made before z meets f(x), where x leads back to z.
  const std::vector<Case> cases = {
      {"variables on both sides", "f(x,g(y))", "f(g(z),x)", "f(g(y),g(y))"},
      {"a binding goes through another", "f(x,y)", "f(y,a)", "f(a,a)"},
      {"a chain of three", "h(x,y,z)", "h(y,z,a)", "h(a,a,a)"},
      {"bindings applied through", "h(x,y,z)", "h(f(y),f(z),a)", "h(f(f(a)),f(a),a)"},
      {"a variable and a term", "x", "f(y,g(z))", "f(y,g(z))"},
      {"equal terms", "f(x,y)", "f(x,y)", "f(x,y)"},
      {"a variable with itself", "x", "x", "x"},
      {"repeated variables kept apart", "f(x,x,y)", "f(y,z,u)", "f(v,v,v)"},
      {"the variable occurs in the term", "x", "g(x)", std::nullopt},
      {"the variable occurs deeper", "f(x,y)", "f(y,h(a,x))", std::nullopt},
      {"an occurrence through two bindings", "f(x,y)", "f(g(y),g(x))", std::nullopt},
      {"an occurrence found late", "h(x,y,z)", "h(y,z,f(x))", std::nullopt},
      {"symbols clash", "f(x,x)", "f(a,b)", std::nullopt},
      {"symbols clash after a binding", "f(x,g(x))", "f(a,g(b))", std::nullopt},
      {"another root", "f(x)", "g(x)", std::nullopt},
      {"the same name with another arity", "g(x)", "g(x,x)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Terms& terms = world.context.terms;
    const TermId s = world.Term(c.s);
    const TermId t = world.Term(c.t);
    const std::optional<Substitution> sigma = Unify(terms, s, t);
    // Both must agree on whether a unifier exists before either is read below.
    ASSERT_EQ(sigma.has_value(), c.instance.has_value());
    if (!sigma) continue;
    const TermId instance = Apply(terms, s, *sigma);
    // A unifier must turn both terms into the same one, which here means the same number.
    EXPECT_EQ(Apply(terms, t, *sigma), instance) << world.SigmaText(*sigma);
    const TermId expected = world.Term(*c.instance);
    // Each direction needs a substitution of its own: bindings left from the first match would
    // restrict the second.
    Substitution onto;
    Substitution back;
    EXPECT_TRUE(Match(terms, expected, instance, onto) && Match(terms, instance, expected, back))
        << world.Text(instance) << " is no variant of " << *c.instance;
    // Idempotent: no variable it maps occurs in what it maps to, so
    // applying it twice is applying it once.
    for (const auto& [variable, term] : *sigma) {
      // The inner loop also meets `variable` itself, so a binding such as x:=g(x) would fail here.
      for (const auto& [other, unused] : *sigma) {
        EXPECT_FALSE(Occurs(terms, other, term)) << world.SigmaText(*sigma);
      }
    }
    EXPECT_EQ(Apply(terms, instance, *sigma), instance);
  }
}

TEST(ProverSubstitution, PositionsReachAndReplaceSubterms) {
  struct Case {
    const char* name;
    std::string term;
    Position position;
    std::string at;
    std::string replaced;  // with h(w) at the position
  };
  // In the last case both arguments are the same term number, yet only the second may change: a
  // position names a place, not a subterm.
  const std::vector<Case> cases = {
      {"the root", "f(a,g(b,x))", {}, "f(a,g(b,x))", "h(w)"},
      {"the first argument", "f(a,g(b,x))", {1}, "a", "f(h(w),g(b,x))"},
      {"the second argument", "f(a,g(b,x))", {2}, "g(b,x)", "f(a,h(w))"},
      {"two down", "f(a,g(b,x))", {2, 1}, "b", "f(a,g(h(w),x))"},
      {"a variable", "f(a,g(b,x))", {2, 2}, "x", "f(a,g(b,h(w)))"},
      {"one of two equal subterms", "f(g(b,x),g(b,x))", {2, 1}, "b", "f(g(b,x),g(h(w),x))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Terms& terms = world.context.terms;
    const TermId t = world.Term(c.term);
    EXPECT_EQ(world.Text(At(terms, t, c.position)), c.at);
    EXPECT_EQ(world.Text(Replace(terms, t, c.position, world.Term("h(w)"))), c.replaced);
    // Replacing builds a new term, and the number of the old one must still stand for the old
    // text.
    EXPECT_EQ(world.Text(t), c.term);
  }
}

// A loop's check relies on a bad position being refused, not followed.
TEST(ProverSubstitution, NoSuchPositionIsRefused) {
  struct Case {
    const char* name;
    Position position;
  };
  // The term is f(a,g(b,x)), so {3} is one past its two arguments, {1,1} goes below a and {2,2,1}
  // below x. {2,0} starts well and is wrong only at its second step, so each step has to be
  // checked, not just the first.
  const std::vector<Case> cases = {
      {"past the last argument", {3}},
      {"argument zero", {0}},
      {"below a constant", {1, 1}},
      {"below a variable", {2, 2, 1}},
      {"zero further down", {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Terms& terms = world.context.terms;
    const TermId t = world.Term("f(a,g(b,x))");
    const TermId by = world.Term("c");
    // Both functions are tried, since each has its own checks: At leaves a number that is too
    // large to Arg, while Replace compares it with the argument count itself.
    EXPECT_THROW(static_cast<void>(At(terms, t, c.position)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(Replace(terms, t, c.position, by)), std::out_of_range);
  }
}

TEST(ProverSubstitution, VariablesInTheOrderFirstMet) {
  struct Case {
    std::string term;
    std::vector<std::string> already;  // the list AddVariables extends
    std::vector<std::string> expected;
  };
  // In the last case the list starts as z, v: x is added, z is already there, and u is added,
  // giving z, v, x, u. The starting entries keep their places, even v, which is not in the term.
  const std::vector<Case> cases = {
      {"f(y,g(x,y),z)", {}, {"y", "x", "z"}},
      {"h(g(g(w)),x,w)", {}, {"w", "x"}},
      {"x", {}, {"x"}},
      {"f(a,g(b))", {}, {}},
      {"f(x,g(z,u))", {"z", "v"}, {"z", "v", "x", "u"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    World world;
    const TermId t = world.Term(c.term);
    std::vector<VarId> variables;
    for (const std::string& name : c.already) variables.push_back(world.Variable(name));
    // An empty starting list goes through VariablesOf, so that both functions are covered by one
    // table.
    if (c.already.empty()) {
      variables = VariablesOf(world.context.terms, t);
    } else {
      AddVariables(world.context.terms, t, variables);
    }
    std::vector<std::string> names;
    for (const VarId v : variables) names.push_back(world.context.signature.variable_name(v));
    EXPECT_EQ(names, c.expected);
  }
}

TEST(ProverSubstitution, SubtermsOccurOrEqualTheTerm) {
  struct Case {
    std::string sub;
    std::string term;
    bool expected;
  };
  // The last case shows that the arity counts: g(x) does not occur in g(x,x), whose root is
  // another symbol of the same name. The larger term is also tried inside the smaller one, where
  // the answer must be false.
  const std::vector<Case> cases = {
      {"f(g(x),a)", "f(g(x),a)", true},
      {"g(x)", "f(g(x),a)", true},
      {"x", "f(g(x),a)", true},
      {"a", "f(g(x),a)", true},
      {"g(y)", "f(g(x),a)", false},
      {"y", "f(g(x),a)", false},
      {"f(g(x),a)", "g(x)", false},
      {"x", "y", false},
      {"x", "a", false},
      {"g(x)", "g(x,x)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub + " in " + c.term);
    World world;
    EXPECT_EQ(IsSubtermOrEqual(world.context.terms, world.Term(c.sub), world.Term(c.term)), c.expected);
  }
}

TEST(ProverSubstitution, SizeCountsNodesAndDepthCountsLevels) {
  struct Case {
    std::string term;
    std::size_t size;
    std::size_t depth;
  };
  // f(g(g(x)),a) has the nodes f, g, g, x and a, so its size is 5, and its longest path f, g, g, x
  // gives depth 4. In f(a,g(b,h(x))) the deepest path runs through the last arguments, so the
  // depth must be the largest over the arguments, not that of the first.
  const std::vector<Case> cases = {
      {"x", 1, 1},
      {"a", 1, 1},
      {"g(x)", 2, 2},
      {"f(g(g(x)),a)", 5, 4},
      {"f(a,g(b,h(x)))", 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    World world;
    const TermId t = world.Term(c.term);
    EXPECT_EQ(SizeOf(world.context.terms, t), c.size);
    EXPECT_EQ(DepthOf(world.context.terms, t), c.depth);
  }
}

// Renaming takes for each variable the first free name of its own, and the
// rule renamed shares no variable with any term made before.
TEST(ProverSubstitution, RenamedApartUsesFreshVariables) {
  struct Case {
    const char* name;
    std::string variables;
    std::string lhs;
    std::string rhs;
    std::string first;   // the first renaming
    std::string second;  // the rule renamed once more
  };
  // With x, x1 and y declared, x cannot become x1 and takes x2, while x1 takes x11; the second
  // time these are taken as well, so the names are x3 and x12. In the third case x1 is a constant,
  // and its name is passed over all the same.
  const std::vector<Case> cases = {
      {"variables on both sides", "x y z", "f(x,y)", "g(y,x,z)", "f(x1,y1) -> g(y1,x1,z1)",
       "f(x2,y2) -> g(y2,x2,z2)"},
      {"a name with the number taken", "x x1 y", "f(x,x1)", "f(x1,x)", "f(x2,x11) -> f(x11,x2)",
       "f(x3,x12) -> f(x12,x3)"},
      {"a symbol with the number taken", "x", "f(x,x1)", "x", "f(x2,x1) -> x2", "f(x3,x1) -> x3"},
      {"no variables", "x", "f(a)", "a", "f(a) -> a", "f(a) -> a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases need their own variables, because x1 is a variable in one and a symbol in another.
    World world(c.variables);
    Terms& terms = world.context.terms;
    Signature& signature = world.context.signature;
    const Rule rule = world.RuleOf(c.lhs, c.rhs);
    // Taken after the rule is read and before it is renamed, so that it separates the old
    // variables from the new ones.
    const std::size_t before = signature.variable_count();
    const Rule renamed = RenamedApart(terms, signature, rule);
    EXPECT_EQ(RuleText(terms, signature, renamed), c.first);
    std::vector<VarId> variables = VariablesOf(terms, renamed.lhs);
    AddVariables(terms, renamed.rhs, variables);
    // Variables are numbered in the order they are made, so a number not below the earlier count
    // belongs to a new one.
    for (const VarId v : variables) EXPECT_GE(v, before) << signature.variable_name(v);
    // This renames the original rule again, not the renamed one, so the names grow from x to x2
    // and not from x1 to x11.
    EXPECT_EQ(RuleText(terms, signature, RenamedApart(terms, signature, rule)), c.second);
  }
}

}  // namespace
}  // namespace prover
