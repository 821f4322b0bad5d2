// The usable rules of a set of pairs: the rules of every symbol that a
// right-hand side of a pair holds, and of every symbol in the right-hand
// side of a usable rule. A reduction pair that also orients c(x,y) >= x and
// c(x,y) >= y for a fresh c needs to orient only these, not all rules, to
// remove pairs under full rewriting.
#pragma once

#include <vector>

#include "prover/terms.h"

namespace prover {

// The usable rules, in the order of `rules`.
std::vector<Rule> UsableRules(const Terms& terms, const std::vector<Rule>& pairs,
                              const std::vector<Rule>& rules);

}  // namespace prover
