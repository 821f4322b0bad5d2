// The variable conditions: left-hand sides are linear, and a right-hand side
// uses only variables of its own left-hand side.
#pragma once

#include <cstdint>

#include "base/table.h"
#include "terms/symbols.h"

namespace stream2trs {

// One flag per variable (xs, ys, zs, x, y, z), and beside it whether a
// variable was met twice.
using SeenVariables = Table<bool, 1, kLastVariable>;

// Marks in `seen` every variable of the subterm of L[equation] rooted at
// `node`, and sets `repeated` for a variable already marked. Clears nothing.
void Fv(int64_t equation, int64_t node, SeenVariables& seen, bool& repeated);

// Checks every equation and writes "variable in rhs not occurring in lhs"
// and then "variable occurring more than once in lhs", each at most once,
// setting Synterr for either. Expects Synterr clear: the flag is what
// records an rhs variable missing from its lhs, so a flag already set would
// print "variable in rhs not occurring in lhs" where there is none.
void Checkvar(SeenVariables& seen, bool& repeated);

}  // namespace stream2trs
