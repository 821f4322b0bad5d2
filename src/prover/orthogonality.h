// Whether a system's rules are orthogonal: left-linear, and no two overlap.
// Termination of a system that stream2trs printed shows its specification
// well-defined only then. The search finds the first reason they are not,
// in the order the manual page gives, through an index of the left-hand
// sides by their root symbol and each by its rarest symbol at one argument,
// so that a subterm is tried only against left-hand sides that may unify
// with it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "prover/budget.h"
#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// Where the left-hand side of rule `inner` overlaps that of rule `outer`
// (both from 0), as in Overlap.
struct OverlapSite {
  uint32_t inner = 0;
  uint32_t outer = 0;
  Position position;
  bool operator==(const OverlapSite&) const = default;
};

// The first rule whose left-hand side holds a variable twice.
std::optional<uint32_t> FirstNonLeftLinear(const Terms& terms, const std::vector<Rule>& rules);

// The first overlap of `rules`, which must all be left-linear: the smallest
// inner rule, then the smallest outer rule, then the shortest position, then
// the leftmost. Two rules overlap at any position that is not a variable,
// the root included; a rule overlaps itself only below the root. Nothing
// when no two overlap, and nothing with `cut` set when the deadline passed
// first. Makes no term.
std::optional<OverlapSite> FirstOverlap(const Terms& terms, const std::vector<Rule>& rules,
                                        const Deadline& deadline, bool& cut);

// The overlap at `site` with its term and critical pair, the inner rule's
// variables renamed apart: each becomes its own name followed by the fewest
// primes (x', x'', ...) that make it a name no symbol or variable has.
// Nothing when the two left-hand sides do not unify there.
std::optional<Overlap> CriticalPair(Context& context, const std::vector<Rule>& rules,
                                    const OverlapSite& site);

// What the answer says: the first rule that is not left-linear, else the
// first overlap with its critical pair (without normal forms), else
// orthogonal; undecided when the deadline passed or a table of the prover
// filled first.
OrthogonalityClaim FindOrthogonality(Context& context, const std::vector<Rule>& rules,
                                     const Deadline& deadline);

}  // namespace prover
