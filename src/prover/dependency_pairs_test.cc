/*
 * Checks the defined symbols, the tuple symbols and the pairs computed from small systems, all
 * compared as text. One test covers which pairs arise and in what order, the other how tuple
 * symbols get names that are not yet taken. Each case is read into a context of its own, so names
 * made fresh in one case cannot change the numbering in the next.
 */
#include "prover/dependency_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "prover/term_text.h"

namespace prover {
namespace {

// Used by both tests; the test of fresh names leaves `defined` unchecked. The order within each
// list counts, since whole vectors are compared.
struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> defined;  // name/arity
  std::vector<std::string> tuples;   // "f/1 as f#/1"
  std::vector<std::string> pairs;
};

TEST(ProverDependencyPairs, PairsOfSmallSystems) {
  // In the ack case the first rule has only s(y) on its right and gives nothing, the second gives
  // one pair, and the third gives two: the outer ack first, then the ack inside it. In
  // "constructors only on the right" the f without arguments is f/0, another symbol than the
  // defined f/1, so g -> f gives no pair.
  const std::vector<Case> cases = {
      {"addition",
       "(VAR x y)\n(RULES\n plus(0,y) -> y\n plus(s(x),y) -> s(plus(x,y))\n)\n",
       {"plus/2"},
       {"plus/2 as plus#/2"},
       {"plus#(s(x),y) -> plus#(x,y)"}},
      {"a defined symbol under another, each a pair, from the root",
       "(VAR x y)\n(RULES\n ack(0,y) -> s(y)\n ack(s(x),0) -> ack(x,s(0))\n"
       " ack(s(x),s(y)) -> ack(x,ack(s(x),y))\n)\n",
       {"ack/2"},
       {"ack/2 as ack#/2"},
       {"ack#(s(x),0) -> ack#(x,s(0))", "ack#(s(x),s(y)) -> ack#(x,ack(s(x),y))",
        "ack#(s(x),s(y)) -> ack#(s(x),y)"}},
      {"two defined symbols, in the order of their numbers, left to right in a side",
       "(VAR x y)\n(RULES\n minus(x,0) -> x\n minus(s(x),s(y)) -> minus(x,y)\n"
       " quot(0,s(y)) -> 0\n quot(s(x),s(y)) -> s(quot(minus(x,y),s(y)))\n)\n",
       {"minus/2", "quot/2"},
       {"minus/2 as minus#/2", "quot/2 as quot#/2"},
       {"minus#(s(x),s(y)) -> minus#(x,y)", "quot#(s(x),s(y)) -> quot#(minus(x,y),s(y))",
        "quot#(s(x),s(y)) -> minus#(x,y)"}},
      {"a subterm of the left-hand side gives no pair",
       "(VAR x)\n(RULES\n f(g(x)) -> h(g(x))\n g(a) -> a\n h(x) -> x\n)\n",
       {"f/1", "g/1", "h/1"},
       {"f/1 as f#/1", "g/1 as g#/1", "h/1 as h#/1"},
       {"f#(g(x)) -> h#(g(x))"}},
      {"the left-hand side itself gives a pair",
       "(VAR x)\n(RULES\n f(x) -> c(f(x))\n)\n",
       {"f/1"},
       {"f/1 as f#/1"},
       {"f#(x) -> f#(x)"}},
      {"a pair met twice is one pair",
       "(VAR x)\n(RULES\n f(s(x)) -> c(f(x),f(x))\n f(0) -> c(f(0),f(0))\n)\n",
       {"f/1"},
       {"f/1 as f#/1"},
       {"f#(s(x)) -> f#(x)", "f#(0) -> f#(0)"}},
      {"constructors only on the right",
       "(VAR x)\n(RULES\n f(x) -> s(x)\n g -> f\n)\n",
       {"f/1", "g/0"},
       {"f/1 as f#/1", "g/0 as g#/0"},
       {}},
      {"a defined constant",
       "(RULES\n f(a) -> g\n g -> f(b)\n)\n",
       {"f/1", "g/0"},
       {"f/1 as f#/1", "g/0 as g#/0"},
       {"f#(a) -> g#", "g# -> f#(b)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    InputSystem system;
    plain::InputFault fault;
    // ASSERT, since the checks below mean nothing for a system that was not read; it ends the
    // whole test, not just this case.
    ASSERT_TRUE(ReadSystem(c.text, context, system, fault)) << fault.what;
    const Signature& signature = context.signature;

    const std::vector<SymbolId> defined = DefinedSymbols(context.terms, system.rules);
    std::vector<std::string> defined_texts;
    for (const SymbolId symbol : defined) defined_texts.push_back(SymbolText(signature, symbol));
    EXPECT_EQ(defined_texts, c.defined);
    // Goes through every symbol of the signature, so constructors are checked to be undefined as
    // well. It runs before the pairs are computed, while the signature has no tuple symbols yet.
    for (SymbolId symbol = 0; symbol < signature.symbol_count(); ++symbol) {
      const bool listed = std::find(c.defined.begin(), c.defined.end(), SymbolText(signature, symbol)) !=
                          c.defined.end();
      EXPECT_EQ(IsDefined(defined, symbol), listed) << SymbolText(signature, symbol);
    }

    const DependencyPairs result = ComputeDependencyPairs(context, system.rules);
    std::vector<std::string> tuples;
    for (const TupleSymbol& tuple : result.tuples) {
      tuples.push_back(SymbolText(signature, tuple.symbol) + " as " + SymbolText(signature, tuple.tuple));
      // The text shows only name and arity, so the kind is checked on its own.
      EXPECT_EQ(signature.symbol(tuple.tuple).kind, SymbolKind::kTuple);
    }
    EXPECT_EQ(tuples, c.tuples);
    std::vector<std::string> pairs;
    for (const Rule& pair : result.pairs) pairs.push_back(RuleText(context.terms, signature, pair));
    EXPECT_EQ(pairs, c.pairs);
  }
}

// A tuple symbol is named after its symbol with "#" behind, and numbered
// when a symbol or a variable has that name already: two tuple symbols
// of one name never read as one.
TEST(ProverDependencyPairs, TupleNamesAreFresh) {
  // Names are compared without regard to arity: in the last case f/1 takes f#, and f/2 then has to
  // become f#1. In the third case f finds f# taken by a defined symbol and becomes f#1, while f#
  // itself becomes f##, which is free.
  const std::vector<Case> cases = {
      {"a constructor named f#",
       "(VAR x)\n(RULES\n f(s(x)) -> c(f#,f(x))\n)\n",
       {"f/1"},
       {"f/1 as f#1/1"},
       {"f#1(s(x)) -> f#1(x)"}},
      {"f# and f#1 taken, one a variable",
       "(VAR x f#1)\n(RULES\n f(s(x),f#1) -> c(f#,f(x,f#1))\n)\n",
       {"f/2"},
       {"f/2 as f#2/2"},
       {"f#2(s(x),f#1) -> f#2(x,f#1)"}},
      {"a defined symbol named f#",
       "(VAR x)\n(RULES\n f(x) -> f#(x)\n f#(s(x)) -> f(x)\n)\n",
       {"f/1", "f#/1"},
       {"f/1 as f#1/1", "f#/1 as f##/1"},
       {"f#1(x) -> f##(x)", "f##(s(x)) -> f#1(x)"}},
      {"one name, two defined symbols",
       "(VAR x)\n(RULES\n f(a) -> b\n f(x,s(x)) -> f(x)\n)\n",
       {"f/1", "f/2"},
       {"f/1 as f#/1", "f/2 as f#1/2"},
       {"f#1(x,s(x)) -> f#(x)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    InputSystem system;
    plain::InputFault fault;
    ASSERT_TRUE(ReadSystem(c.text, context, system, fault)) << fault.what;
    // Counted after reading, which itself adds the symbols of the system.
    const std::size_t symbols_before = context.signature.symbol_count();
    const DependencyPairs result = ComputeDependencyPairs(context, system.rules);
    // Exactly one new symbol for each defined one: computing the pairs must leave nothing else
    // behind in the signature.
    EXPECT_EQ(context.signature.symbol_count(), symbols_before + c.tuples.size());
    std::vector<std::string> tuples;
    for (const TupleSymbol& tuple : result.tuples) {
      tuples.push_back(SymbolText(context.signature, tuple.symbol) + " as " +
                       SymbolText(context.signature, tuple.tuple));
    }
    EXPECT_EQ(tuples, c.tuples);
    std::vector<std::string> pairs;
    for (const Rule& pair : result.pairs) pairs.push_back(RuleText(context.terms, context.signature, pair));
    EXPECT_EQ(pairs, c.pairs);
  }
}

}  // namespace
}  // namespace prover
