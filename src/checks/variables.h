// The variable conditions: left-hand sides are linear, and a right-hand side
// uses only variables of its own left-hand side.
#pragma once

#include <cstdint>

#include "base/table.h"
#include "checks/verdict.h"

namespace stream2trs {

// One flag per variable (xs, ys, zs, x, y, z): whether it was met.
using VariableSet = Table<bool, 1, kLastVariable>;

// Marks in `seen` every variable of the subterm of `lhs` rooted at `node`,
// and returns whether one of them was already marked, in `seen` before the
// call or earlier in the walk. Clears nothing.
bool CollectVariables(const Term& lhs, int64_t node, const SymbolTable& symbols, VariableSet& seen);

// Checks every equation and fails with "variable in rhs not occurring in lhs"
// when any right-hand side has a variable its left-hand side lacks, and then
// "variable occurring more than once in lhs" when any left-hand side repeats
// one: each line at most once, in this order. The failing line is that of
// the first equation that breaks either condition.
Verdict CheckVariables(const Specification& specification);

}  // namespace stream2trs
