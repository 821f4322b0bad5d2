// Recursive path orders with argument filters as reduction pairs, found by
// a SAT solver: the lexicographic path order and, with multiset status, the
// recursive one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "prover/budget.h"
#include "prover/input_system.h"
#include "prover/proof.h"
#include "prover/sat/formula.h"

namespace prover {

// The bounds of one search's formula: far above what the orders of the
// problems the prover proves in its time need.
inline constexpr sat::FormulaLimits kPathOrderFormula{1 << 18, int64_t{1} << 21, int64_t{1} << 23};

struct PathOrderSearch {
  bool multiset = false;           // also allow multiset status
  bool filters = true;             // allow argument filters
  bool permutations = true;        // lexicographic in any order, not only left to right
  int64_t conflict_limit = 20000;  // the solver's effort
  sat::FormulaLimits formula = kPathOrderFormula;
};

struct PathOrderFound {
  PathOrder order;
  std::vector<Rule> removed;  // the pairs oriented strictly, at least one
  // The rules it orients: those of `usable_rules` usable through the
  // arguments its filter keeps, in the order given.
  std::vector<Rule> usable_rules;
};

// A reduction pair for the pairs: every pair and every usable rule (of
// `usable_rules`, those usable through the arguments the filter found
// keeps) weakly decreasing, c(x,y) >= x and c(x,y) >= y for the symbol c
// of two arguments, and at least one pair strictly. The order lists
// entries only for symbols of the pairs, the rules it orients and c, none
// that says what a symbol without an entry has anyway, and each list in
// increasing symbol number; c keeps both arguments by having none.
// `removed` holds every pair the order orients strictly, in the order
// given. The order is checked by PathOrderHolds before it is returned.
// Nothing when no order of the kinds searched exists, or none is found
// within the conflict limit and the deadline, or the formula passes its
// bounds.
std::optional<PathOrderFound> PathOrderReductionPair(Context& context, const std::vector<Rule>& pairs,
                                                     const std::vector<Rule>& usable_rules, SymbolId c,
                                                     const PathOrderSearch& search,
                                                     const Deadline& deadline);

// Whether `order` is a path order as a proof states it: each list in
// increasing symbol number, each symbol at most once in each; a collapse
// to an argument of the symbol, or kept arguments increasing and within
// its arguments; a lexicographic status a permutation of the positions of
// the kept arguments, a multiset status without one, and no status for a
// collapsing symbol (whose status nothing reads). `why` says what failed.
bool PathOrderWellFormed(const Signature& signature, const PathOrder& order, std::string& why);

// Whether s >= t (strict: s > t) under the order, as the manual page
// defines it; false for an order that is not well formed.
bool PathOrderGreater(Context& context, const PathOrder& order, TermId s, TermId t, bool strict);

// Whether `order` justifies removing `removed` from `pairs` as a reduction
// pair with `usable_rules`: it is well formed and lists only symbols of the
// pairs and the rules and the symbol `c` of two arguments; every pair and
// rule has lhs >= rhs, c(x,y) >= x and c(x,y) >= y, and every removed pair
// is one of the pairs with lhs > rhs, at least one removed. `why` says
// what failed.
bool PathOrderHolds(Context& context, const std::vector<Rule>& pairs, const std::vector<Rule>& usable_rules,
                    SymbolId c, const PathOrder& order, const std::vector<Rule>& removed, std::string& why);

}  // namespace prover
