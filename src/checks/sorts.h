// The sort check of right-hand sides: every argument has the sort that its
// position takes, as the data positions of the symbol above it say.
#pragma once

#include <cstdint>

#include "checks/verdict.h"

namespace stream2trs {

// The sort that argument `position` (1 or 2) of a symbol with these data
// positions takes.
inline char SortTaken(int64_t data_positions, int64_t position) {
  return data_positions >= position ? kDataSort : kStreamSort;
}

// An argument fits unless it has the other of the two sorts; a sort letter
// other than "d" and "s" never counts against it.
inline bool Fits(char taken, char given) {
  return taken == kDataSort ? given != kStreamSort : given != kDataSort;
}

// True when every argument in the subterm of `rhs` rooted at `node` has the
// sort its position takes. The root itself is compared with nothing.
bool IsWellSorted(const Term& rhs, int64_t node, const SymbolTable& symbols);

// "type error" (once, however many arguments are ill-sorted) when any
// right-hand side is not well sorted; the failing line is the first such
// equation's. Expects the data positions inferred.
Verdict CheckSorts(const Specification& specification);

}  // namespace stream2trs
