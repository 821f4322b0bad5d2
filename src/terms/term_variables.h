// The variables of a term.
#pragma once

#include <cstdint>

#include "base/table.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

// One flag per variable (xs, ys, zs, x, y, z): whether it was met.
using VariableSet = Table<bool, 1, kLastVariable>;

// Marks in `seen` every variable of the subterm of `lhs` rooted at `node`,
// and returns whether one of them was already marked, in `seen` before the
// call or earlier in the walk. Clears nothing.
bool CollectVariables(const Term& lhs, int64_t node, const SymbolTable& symbols, VariableSet& seen);

}  // namespace stream2trs
