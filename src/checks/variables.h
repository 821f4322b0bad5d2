// The variable conditions: left-hand sides are linear, and a right-hand side
// uses only variables of its own left-hand side.
#pragma once

#include <cstdint>

#include "checks/verdict.h"
#include "terms/specification.h"
#include "terms/term_variables.h"

namespace stream2trs {

// The number of nodes of the subterm of `t` rooted at node `k`. Like the
// writer and the parser, it follows the links of arity 1 and 2 only and
// counts any other node as a leaf.
int64_t SubtermSize(const Term& t, int64_t k, const SymbolTable& symbols);

// Checks every equation and fails with "variable in rhs not occurring in lhs"
// when any right-hand side has a variable its left-hand side lacks, and then
// "variable occurring more than once in lhs" when any left-hand side repeats
// one: each line at most once, in this order. The failing line is that of
// the first equation that breaks either condition.
Verdict CheckVariables(const Specification& specification);

}  // namespace stream2trs
