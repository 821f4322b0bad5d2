// The prover's own check of what an answer says about orthogonality. It
// computes everything again with code of its own, apart from the search's:
// its own index of the rules, unifier, matcher and normaliser, so that one
// fault cannot pass both.
#pragma once

#include <string>
#include <vector>

#include "prover/budget.h"
#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// What the check of a claim found: that it holds, that it does not, or
// nothing, when the deadline passed or the prover's tables filled first.
enum class ClaimCheck { kHolds, kFails, kCut };

// Whether `claim` holds for `rules`, the input's: undecided claims nothing;
// orthogonal needs every rule left-linear and no overlap; a rule that is
// not left-linear must be the first; an overlap must be the first, with the
// term and critical pair of its most general unifier (the same up to a
// renaming of variables), and normal forms only when `terminates`, each
// irreducible and the one that innermost rewriting of its side reaches.
// `why` says what failed or what cut the check.
ClaimCheck CheckOrthogonality(Context& context, const std::vector<Rule>& rules, const OrthogonalityClaim& claim,
                              bool terminates, const Deadline& deadline, std::string& why);

// The same without a deadline: true only when the claim holds.
bool OrthogonalityHolds(Context& context, const std::vector<Rule>& rules,
                        const OrthogonalityClaim& claim, bool terminates, std::string& why);

}  // namespace prover
