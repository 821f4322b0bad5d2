// The subterm criterion: a projection of each tuple symbol to one of its
// arguments under which every pair's right-hand side is a subterm of its
// left-hand side, or equal to it. The pairs where it is a proper subterm
// can be removed, whatever the rules.
#pragma once

#include <optional>
#include <vector>

#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

struct SubtermResult {
  std::vector<Projection> projection;  // for every root of a side of a pair, by symbol number
  std::vector<Rule> removed;
};

// A projection that removes at least one pair of `pairs`, the most it can
// find within `max_tries` projections tried, or nothing. Every root of a
// side of a pair must be a tuple symbol.
std::optional<SubtermResult> SubtermCriterion(const Context& context, const std::vector<Rule>& pairs,
                                              std::size_t max_tries);

}  // namespace prover
