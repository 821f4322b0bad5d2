/*
 * Runs ReadSystem on small texts in the plain format and checks what it leaves behind. Accepted
 * input is compared first as printed rules and notes, then by the interned ids and the names that
 * the signature holds; refused input is compared by the fault's message, line and column. Each
 * text is read into a Context of its own, because symbols and variables stay in a signature once
 * they are entered and would otherwise carry over to the next text.
 */
#include "prover/input_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "prover/term_text.h"

namespace prover {
namespace {

// The printed text leaves out arities and shows names raw: f/1 and f/2 both print as f, and a tab
// in a name stays a tab. So it is the notes, which give arities and escape names, that show how a
// name was split.
std::vector<std::string> RuleTexts(const Context& context, const InputSystem& system) {
  std::vector<std::string> texts;
  for (const Rule& rule : system.rules) texts.push_back(RuleText(context.terms, context.signature, rule));
  return texts;
}

TEST(ProverInputSystem, ReadsTheRulesInOrder) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> rules;
    // Empty when no name is used with two arities; c() and c both have arity 0, so they bring no
    // note.
    std::vector<std::string> notes;
  };
  // The order of arities in a note follows the reading order. In g(f(f(a)),f) -> f(a,a) the
  // builder meets g/2, f/1, f/1 again, a/0, f/0 and then f/2, which gives f/1, f/0, f/2.
  const std::vector<Case> cases = {
      {"addition",
       "(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n)\n",
       {"plus(0,y) -> y", "plus(s(x),y) -> s(plus(x,y))"},
       {}},
      {"comments anywhere, nested parentheses in them",
       "(COMMENT a (nested) comment)\n(VAR x)\n(COMMENT (RULES f -> g))\n(RULES\n f(x) -> g(x,x)\n)\n"
       "(COMMENT end)\n",
       {"f(x) -> g(x,x)"},
       {}},
      {"two sections of rules, two of variables",
       "(VAR x)\n(RULES\n f(x) -> y\n)\n(VAR y)\n(RULES\n g(y) -> x\n)\n",
       {"f(x) -> y", "g(y) -> x"},
       {}},
      {"a constant written with an empty list is the constant",
       "(RULES\n c() -> d\n g(c) -> c()\n)\n",
       {"c -> d", "g(c) -> c"},
       {}},
      {"a rule written without blanks", "(VAR x)\n(RULES\nf(x)->x\n)\n", {"f(x) -> x"}, {}},
      {"a name with two arities",
       "(VAR x)\n(RULES\n f(x) -> f(x,x)\n)\n",
       {"f(x) -> f(x,x)"},
       {"the name f stands for 2 symbols: f/1, f/2, one for each number of arguments it is used with"}},
      {"arities in the order first met, a symbol before its arguments",
       "(RULES\n g(f(f(a)),f) -> f(a,a)\n)\n",
       {"g(f(f(a)),f) -> f(a,a)"},
       {"the name f stands for 3 symbols: f/1, f/0, f/2, one for each number of arguments it is "
        "used with"}},
      {"the name in a note is escaped",
       "(RULES\n h\t(a) -> h\t\n)\n",
       {"h\t(a) -> h\t"},
       {"the name h\\t stands for 2 symbols: h\\t/1, h\\t/0, one for each number of arguments it is "
        "used with"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    InputSystem system;
    plain::InputFault fault;
    // A fatal failure leaves the whole test, so the cases after a refused text are not run; the
    // trace names the case that stopped it.
    ASSERT_TRUE(ReadSystem(c.text, context, system, fault)) << fault.what;
    EXPECT_EQ(RuleTexts(context, system), c.rules);
    EXPECT_EQ(system.notes, c.notes);
  }
}

// Only the declared names are variables; the rest are symbols, and a name
// with two arities is two symbols that share the name.
TEST(ProverInputSystem, NamesBecomeVariablesOrSymbols) {
  Context context;
  InputSystem system;
  plain::InputFault fault;
  ASSERT_TRUE(ReadSystem("(VAR x unused)\n(RULES\n f(x,y) -> f(y)\n)\n", context, system, fault))
      << fault.what;
  const Terms& terms = context.terms;
  const Signature& signature = context.signature;
  ASSERT_EQ(system.rules.size(), 1u);
  const TermId lhs = system.rules.at(0).lhs;
  const TermId rhs = system.rules.at(0).rhs;
  EXPECT_TRUE(terms.IsVar(terms.Arg(lhs, 0)));
  // An empty optional equals no id, so this also fails if x was never entered as a variable.
  EXPECT_EQ(terms.VarOf(terms.Arg(lhs, 0)), signature.FindVariable("x"));
  EXPECT_FALSE(terms.IsVar(terms.Arg(lhs, 1)));
  EXPECT_EQ(terms.Arg(lhs, 1), terms.Arg(rhs, 0));  // y, the constant, interned once
  EXPECT_FALSE(signature.FindVariable("y").has_value());
  EXPECT_EQ(signature.Find("y", 0), terms.Head(terms.Arg(lhs, 1)));
  EXPECT_EQ(signature.Find("f", 2), terms.Head(lhs));
  EXPECT_EQ(signature.Find("f", 1), terms.Head(rhs));
  EXPECT_NE(terms.Head(lhs), terms.Head(rhs));
  EXPECT_EQ(signature.symbol(terms.Head(lhs)).kind, SymbolKind::kInput);
  // A declared variable that no rule uses still takes its name, so no name
  // made up later is it.
  EXPECT_TRUE(signature.FindVariable("unused").has_value());
  // Goes through `context` because `signature` is a const reference; both are the same object, so
  // the lookup below sees the new symbol.
  const SymbolId fresh = context.signature.Fresh("unused", 0, SymbolKind::kFresh);
  EXPECT_EQ(signature.symbol(fresh).name, "unused1");
}

// What the prover does not handle is refused with a message of its own, at
// the place it starts; a fault of the syntax keeps the reader's message.
TEST(ProverInputSystem, RefusesWhatItDoesNotHandle) {
  struct Case {
    const char* name;
    std::string text;
    std::string what;
    // Lines and columns count from 1, and the blank that starts a rule's line counts too: in "
    // f(x) -> x(a)" the applied x is at column 10.
    int64_t line;
    int64_t column;
  };
  const std::string not_handled =
      " ...) is not handled: the prover reads only VAR, RULES and COMMENT, for termination "
      "under full rewriting";
  // A variable with an empty list, x(), is refused although it has no arguments, since the builder
  // asks whether the node is applied and not for its arity. An empty name is placed where it would
  // have started: in " f(a,)" that is column 6, at the closing parenthesis.
  const std::vector<Case> cases = {
      {"a strategy", "(VAR x)\n(STRATEGY INNERMOST)\n(RULES\n f(x) -> x\n)\n", "(STRATEGY" + not_handled,
       2, 2},
      {"a theory after the rules", "(VAR x)\n(RULES\n f(x) -> x\n)\n(THEORY (AC plus))\n",
       "(THEORY" + not_handled, 5, 2},
      {"a conditional rule",
       "(VAR x)\n(RULES\n f(x) -> a\n g(x) -> x | x -> b\n)\n",
       "conditional rules are not handled",
       4, 12},  // the "|" itself
      {"a variable applied to arguments", "(VAR x)\n(RULES\n f(x) -> x(a)\n)\n",
       "variable x is applied to arguments", 3, 10},
      {"a variable applied to no arguments", "(VAR x)\n(RULES\n f(x) -> f(x())\n)\n",
       "variable x is applied to arguments", 3, 12},
      {"a variable applied on the left", "(VAR x)\n(RULES\n x(a) -> a\n)\n",
       "variable x is applied to arguments", 3, 2},
      {"the empty name as an argument", "(RULES\n f(a,) -> a\n)\n", "the empty name is not handled", 2,
       6},
      {"the empty name applied", "(RULES\n g -> (a)\n)\n", "the empty name is not handled", 2, 7},
      {"a syntax fault", "(VAR x)\n(RULES\n f(x -> x\n)\n", "expected \",\" or \")\", found \"->\"", 3,
       6},
      {"no rules", "(VAR x)\n", "the input holds no (RULES ...) section", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    InputSystem system;
    plain::InputFault fault;
    // The fault is compared only after a refusal, since only then is it sure to be set.
    ASSERT_FALSE(ReadSystem(c.text, context, system, fault));
    EXPECT_EQ(fault.what, c.what);
    EXPECT_EQ(fault.place.line, c.line);
    EXPECT_EQ(fault.place.column, c.column);
  }
}

}  // namespace
}  // namespace prover
