#include "prover/signature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace prover {
namespace {

// A symbol is its name together with its number of arguments: the same
// pair is the same symbol, the same name with another arity is another.
TEST(ProverSignature, InternsSymbolsByNameAndArity) {
  Signature signature;
  const SymbolId f1 = signature.Intern("f", 1);
  const SymbolId f2 = signature.Intern("f", 2, SymbolKind::kTuple);
  const SymbolId g0 = signature.Intern("g", 0);
  EXPECT_NE(f1, f2);
  EXPECT_NE(f1, g0);
  EXPECT_NE(f2, g0);
  EXPECT_EQ(signature.Intern("f", 1), f1);
  // Interning again keeps the kind the symbol was made with.
  EXPECT_EQ(signature.Intern("f", 2, SymbolKind::kFresh), f2);
  EXPECT_EQ(signature.symbol_count(), 3u);

  struct Case {
    const char* name;
    uint32_t arity;
    bool found;
    SymbolId id;
    SymbolKind kind;
  };
  const std::vector<Case> cases = {
      {"f", 1, true, f1, SymbolKind::kInput},
      {"f", 2, true, f2, SymbolKind::kTuple},
      {"g", 0, true, g0, SymbolKind::kInput},
      {"f", 0, false, 0, SymbolKind::kInput},
      {"g", 1, false, 0, SymbolKind::kInput},
      {"h", 0, false, 0, SymbolKind::kInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + std::to_string(c.arity));
    const std::optional<SymbolId> found = signature.Find(c.name, c.arity);
    ASSERT_EQ(found.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_EQ(*found, c.id);
    EXPECT_EQ(signature.symbol(*found).name, c.name);
    EXPECT_EQ(signature.symbol(*found).arity, c.arity);
    EXPECT_EQ(signature.symbol(*found).kind, c.kind);
  }
}

TEST(ProverSignature, VariablesAreInternedByName) {
  Signature signature;
  const VarId x = signature.Variable("x");
  const VarId y = signature.Variable("y");
  EXPECT_NE(x, y);
  EXPECT_EQ(signature.Variable("x"), x);
  EXPECT_EQ(signature.variable_count(), 2u);
  EXPECT_EQ(signature.variable_name(y), "y");
  EXPECT_EQ(signature.FindVariable("x"), x);
  EXPECT_FALSE(signature.FindVariable("z").has_value());
  // A variable's name is no symbol, but it is taken.
  EXPECT_FALSE(signature.Find("x", 0).has_value());
  EXPECT_TRUE(signature.Taken("x"));
  EXPECT_FALSE(signature.Taken("z"));
}

// The names a run of Fresh or FreshVariable calls makes after the given
// names are taken: the base while it is free, then the base with the first
// number that gives a name nobody has.
TEST(ProverSignature, FreshNamesAreTakenByNothingBefore) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, uint32_t>> symbols;
    std::vector<std::string> variables;
    bool make_variables;  // FreshVariable rather than Fresh
    std::string base;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a free base is used as it is, then numbered", {}, {}, false, "f#", {"f#", "f#1", "f#2"}},
      {"a symbol of another arity takes the name", {{"f#", 2}}, {}, false, "f#", {"f#1"}},
      {"a variable takes the name of a symbol", {}, {"c"}, false, "c", {"c1", "c2"}},
      {"a symbol takes the name of a variable", {{"x", 0}}, {}, true, "x", {"x1"}},
      {"numbers taken are skipped",
       {{"g", 0}, {"g1", 1}, {"g3", 0}},
       {"g4"},
       false,
       "g",
       {"g2", "g5", "g6"}},
      {"variables skip taken numbers too", {}, {"x", "x1", "x2"}, true, "x", {"x3", "x4"}},
      {"a base that ends in a digit", {{"x1", 0}}, {}, true, "x1", {"x11", "x12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Signature signature;
    for (const auto& [name, arity] : c.symbols) signature.Intern(name, arity);
    for (const std::string& name : c.variables) signature.Variable(name);
    std::vector<std::string> made;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      if (c.make_variables) {
        const std::size_t before = signature.variable_count();
        const VarId v = signature.FreshVariable(c.base);
        EXPECT_EQ(signature.variable_count(), before + 1);
        made.push_back(signature.variable_name(v));
      } else {
        const std::size_t before = signature.symbol_count();
        const SymbolId s = signature.Fresh(c.base, 3, SymbolKind::kFresh);
        EXPECT_EQ(signature.symbol_count(), before + 1);
        EXPECT_EQ(signature.symbol(s).arity, 3u);
        EXPECT_EQ(signature.symbol(s).kind, SymbolKind::kFresh);
        made.push_back(signature.symbol(s).name);
      }
      EXPECT_TRUE(signature.Taken(made.back()));
    }
    EXPECT_EQ(made, c.expected);
  }
}

// A name taken after fresh names of a base were made is still avoided.
TEST(ProverSignature, FreshNamesAvoidNamesTakenLater) {
  Signature signature;
  EXPECT_EQ(signature.variable_name(signature.FreshVariable()), "x");
  EXPECT_EQ(signature.variable_name(signature.FreshVariable()), "x1");
  signature.Intern("x2", 0);
  signature.Variable("x3");
  EXPECT_EQ(signature.variable_name(signature.FreshVariable()), "x4");
  EXPECT_EQ(signature.symbol(signature.Fresh("x", 0, SymbolKind::kFresh)).name, "x5");
}

}  // namespace
}  // namespace prover
