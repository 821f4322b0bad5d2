// The usable rules of a set of pairs: the rules of every symbol that a
// right-hand side of a pair holds, and of every symbol in the right-hand
// side of a usable rule, counting only the places an order looks at. A
// reduction pair that also orients c(x,y) >= x and c(x,y) >= y for a fresh
// c needs to orient only these, not all rules, to remove pairs under full
// rewriting.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "prover/proof.h"
#include "prover/terms.h"

namespace prover {

// Whether an order looks at the argument (from 0) of a symbol: a term's
// value or filtered form depends on what stands there.
using LooksAt = std::function<bool(SymbolId symbol, uint32_t argument)>;

// The usable rules, in the order of `rules`, found through the arguments
// that `looks` looks at: the root of a right-hand side always, and the
// argument of a subterm looked at that `looks` says it looks at.
std::vector<Rule> UsableRules(const Terms& terms, const std::vector<Rule>& pairs,
                              const std::vector<Rule>& rules, const LooksAt& looks);

// The usable rules through every argument: those of any order.
std::vector<Rule> UsableRules(const Terms& terms, const std::vector<Rule>& pairs,
                              const std::vector<Rule>& rules);

// Whether `order` looks at the argument: a polynomial unless every form of
// the symbol's value has the coefficient 0 there, a path order unless its
// filter drops the argument. A symbol the order does not list is looked
// at through every argument.
bool OrderLooksAt(const Order& order, SymbolId symbol, uint32_t argument);

}  // namespace prover
