// The argument-pattern check of left-hand sides.
#pragma once

#include <cstdint>

namespace stream2trs {

// Sets Synterr unless the argument at `node` of L[equation] is a variable,
// 0, 1, or a pattern :(x,xs), :(y,ys) or :(z,zs). Writes nothing.
void Ch(int64_t equation, int64_t node);

}  // namespace stream2trs
