// Dependency pairs: a rule l -> r gives the pair l# -> u# for each subterm
// u of r whose root is defined (the root of some left-hand side) and that
// is no proper subterm of l, where t# is t with its root replaced by a fresh
// tuple symbol of the same arguments. The rules terminate when no infinite
// chain of pairs exists.
#pragma once

#include <vector>

#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// The roots of the left-hand sides, in the order of their numbers. No
// left-hand side may be a variable.
std::vector<SymbolId> DefinedSymbols(const Terms& terms, const std::vector<Rule>& rules);
bool IsDefined(const std::vector<SymbolId>& defined, SymbolId symbol);

struct DependencyPairs {
  std::vector<TupleSymbol> tuples;  // one for each defined symbol
  std::vector<Rule> pairs;          // in the order of the rules, each rule's subterms from the root
};

// The dependency pairs of `rules`, none of which has a variable as its
// left-hand side or a variable only on its right-hand side. Each tuple
// symbol is named after its symbol with "#" behind, made fresh.
DependencyPairs ComputeDependencyPairs(Context& context, const std::vector<Rule>& rules);

}  // namespace prover
