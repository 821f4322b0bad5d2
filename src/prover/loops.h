// The search for a loop: a term that rewrites in one or more steps to a
// term holding an instance of itself, which shows that the rules do not
// terminate.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "prover/budget.h"
#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// How far the search goes; every bound counts work, not time.
struct LoopSearchLimits {
  std::size_t max_expansions = 20000;  // terms taken from the queue and expanded
  std::size_t max_term_size = 60;      // terms larger are not followed
  std::size_t max_steps = 12;          // rewrite steps in one loop
};

// A loop of `rules`, found by unfolding the rules forward from their
// left-hand sides (rewriting and narrowing, breadth first), replayed with
// LoopHolds before it is returned; nothing when none was found within the
// limits or before the deadline.
std::optional<Loop> FindLoop(Context& context, const std::vector<Rule>& rules,
                             const LoopSearchLimits& limits, const Deadline& deadline);

}  // namespace prover
