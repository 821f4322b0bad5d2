// Recursive path orders with argument filters as reduction pairs, found by
// a SAT solver: the lexicographic path order and, with multiset status, the
// recursive one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "prover/budget.h"
#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

struct PathOrderSearch {
  bool multiset = false;           // also allow multiset status
  bool filters = true;             // allow argument filters
  int64_t conflict_limit = 20000;  // the solver's effort
};

struct PathOrderFound {
  PathOrder order;
  std::vector<Rule> removed;  // the pairs oriented strictly, at least one
};

// A reduction pair for the pairs: every pair and every usable rule weakly
// decreasing, c(x,y) >= x and c(x,y) >= y for the symbol c of two
// arguments, and at least one pair strictly. The order is checked by
// PathOrderHolds before it is returned.
std::optional<PathOrderFound> PathOrderReductionPair(Context& context, const std::vector<Rule>& pairs,
                                                     const std::vector<Rule>& usable_rules, SymbolId c,
                                                     const PathOrderSearch& search,
                                                     const Deadline& deadline);

// Whether s >= t (strict: s > t) under the order, as the manual page
// defines it.
bool PathOrderGreater(Context& context, const PathOrder& order, TermId s, TermId t, bool strict);

}  // namespace prover
