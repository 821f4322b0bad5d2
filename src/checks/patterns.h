// The argument-pattern check of left-hand sides.
#pragma once

#include <cstdint>

#include "checks/verdict.h"

namespace stream2trs {

// True when the argument at `node` of `lhs` is a variable, 0, 1, or a
// pattern :(x,xs), :(y,ys) or :(z,zs). Sorts are not compared here.
bool IsAllowedArgument(const Term& lhs, int64_t node);

// "wrong rule for " and the name of the root symbol of the first equation
// with an argument that is not allowed; the failing line is that equation's.
Verdict CheckPatterns(const Specification& specification);

}  // namespace stream2trs
