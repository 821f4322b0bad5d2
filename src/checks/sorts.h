// The sort check of right-hand sides: every argument has the sort that its
// position takes, as Ard of the symbol above it says.
#pragma once

#include <cstdint>

namespace stream2trs {

// Walks the whole subterm of R[equation] rooted at `node` and sets Synterr
// for every ill-sorted argument. Writes nothing.
void Testtyp(int64_t equation, int64_t node);

}  // namespace stream2trs
