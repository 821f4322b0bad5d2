// The usable rules as the model of a formula chooses them: a reduction
// pair found by a SAT solver needs to orient only the rules usable through
// the arguments that the order it finds looks at, and which these are is
// up to the solver.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "prover/budget.h"
#include "prover/sat/formula.h"
#include "prover/terms.h"

namespace prover {

// A literal for the order looking at the argument (from 0) of the symbol.
using LooksAtLiteral = std::function<int(SymbolId symbol, uint32_t argument)>;
// A literal for lhs >= rhs of the rule under the order, or nothing when the
// encoding cannot give one.
using OrientedLiteral = std::function<std::optional<int>(const Rule& rule)>;

// Requires lhs >= rhs of each rule of `rules` that is usable for `pairs`
// in the model: each root of a rule gets a variable, true when the order
// looks at a place where the symbol stands in a pair's right-hand side or
// a usable rule's. False when a literal could not be given, the formula
// overflowed or the deadline passed.
bool RequireUsableRulesOriented(sat::Formula& formula, const Terms& terms, const std::vector<Rule>& pairs,
                                const std::vector<Rule>& rules, const LooksAtLiteral& looks,
                                const OrientedLiteral& oriented, const Deadline& deadline);

}  // namespace prover
