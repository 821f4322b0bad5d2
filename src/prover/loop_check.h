// Replays a loop on the rules it is about: the same test a checker of the
// proof makes, run before the prover says NO.
#pragma once

#include <string>
#include <vector>

#include "prover/proof.h"

namespace prover {

// Whether `loop` holds for `rules`: each step rewrites an instance of its
// rule's left-hand side at its position, with `extra` giving exactly the
// variables of the right-hand side that the left-hand side lacks, there is
// at least one step, and the last term at the loop's position is its term
// under its substitution. `why` says what failed.
bool LoopHolds(Terms& terms, const std::vector<Rule>& rules, const Loop& loop, std::string& why);

}  // namespace prover
