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
  std::size_t max_expansions = 1500;  // terms taken from the queue and expanded
  std::size_t max_term_size = 40;     // terms larger are not followed
  std::size_t max_steps = 12;         // rewrite steps in one loop
};

// A loop of `rules`, found by unfolding the rules forward from their
// left-hand sides (rewriting and narrowing, breadth first), replayed with
// LoopHolds before it is returned; nothing when none was found within the
// limits or before the deadline, or when a table of the prover is full.
// Besides the expansions, the search counts the terms it makes: 32 for
// each expansion allowed. Terms up to twice the size of the largest side
// of a rule, and at most five times the size limit, are followed even when
// the limit is smaller. Rules with a variable as left-hand side, or with a
// variable on the right that the left lacks, are not used: their loops
// need no search. The same rules and limits give the same loop.
std::optional<Loop> FindLoop(Context& context, const std::vector<Rule>& rules,
                             const LoopSearchLimits& limits, const Deadline& deadline);

}  // namespace prover
