// The sort check of right-hand sides: every argument has the sort that its
// position takes, as the data positions of the symbol above it say.
#pragma once

#include <cstdint>

#include "checks/verdict.h"

namespace stream2trs {

// True when every argument in the subterm of `rhs` rooted at `node` has the
// sort its position takes. The root itself is compared with nothing.
bool IsWellSorted(const Term& rhs, int64_t node, const SymbolTable& symbols);

// "type error" (once, however many arguments are ill-sorted) when any
// right-hand side is not well sorted; the failing line is the first such
// equation's. Expects the data positions inferred.
Verdict CheckSorts(const Specification& specification);

}  // namespace stream2trs
