// Polynomial interpretations over the natural numbers, found by a SAT
// solver: linear, and the max variants (the greatest of several linear
// forms, and max(0, linear form + c) for an integer c that may be
// negative).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "prover/budget.h"
#include "prover/input_system.h"
#include "prover/proof.h"
#include "prover/sat/formula.h"

namespace prover {

enum class Shape {
  kLinear,    // a0 + a1*x1 + ... + an*xn
  kMaxOfTwo,  // the greatest of two linear forms
  kMaxZero,   // max(0, a0 + a1*x1 + ... + an*xn) with a0 possibly negative
};

// The bounds of one search's formula: far above the few thousand clauses
// that a problem of some ten pairs and rules needs, and some tens of MB in
// the solver at most.
inline constexpr sat::FormulaLimits kInterpretationFormula{1 << 18, int64_t{1} << 20, int64_t{1} << 22};

// More forms than the value of one term may have in the encoding; a
// problem with such a term is given up.
inline constexpr std::size_t kMaxEncodedForms = 256;

struct InterpretationSearch {
  Shape shape = Shape::kLinear;
  int coefficient_bits = 2;  // each coefficient from 0 to 2^bits - 1
  // Likewise the constants; kMaxZero's from -2^bits, except a constant
  // symbol's, whose value is a natural number in any case.
  int constant_bits = 2;
  int64_t conflict_limit = 20000;  // the solver's effort
  sat::FormulaLimits formula = kInterpretationFormula;
};

struct OrderFound {
  // A value for exactly the symbols of the rules and pairs (and c), in the
  // order of their numbers, each without a form that another one meets.
  PolynomialOrder order;
  // Every pair (or, for rule removal, rule) that the order orients
  // strictly, in the order given; at least one.
  std::vector<Rule> removed;
  // For a reduction pair, the rules it orients: the usable rules through
  // the arguments that its values depend on, in the order given.
  std::vector<Rule> usable_rules;
};

// A reduction pair for the pairs: every pair and every usable rule weakly
// decreasing (of `usable_rules`, those usable through the arguments that
// the values found depend on), c(x,y) >= x and c(x,y) >= y for the symbol c (of two
// arguments, which gets a value too), and at least one pair strictly.
// The model is checked in exact arithmetic before it is returned. Nothing
// when no interpretation of the shape and bits is found within the
// conflict limit and the deadline, or the formula or a term's forms pass
// their bounds.
std::optional<OrderFound> PolynomialReductionPair(Context& context, const std::vector<Rule>& pairs,
                                                  const std::vector<Rule>& usable_rules, SymbolId c,
                                                  const InterpretationSearch& search,
                                                  const Deadline& deadline);

// For rule removal: a strictly monotone linear interpretation (every
// argument coefficient at least 1) under which every rule is weakly
// decreasing and at least one strictly; `search.shape` is ignored. Checked
// and bounded the same way.
std::optional<OrderFound> PolynomialRuleRemoval(Context& context, const std::vector<Rule>& rules,
                                                const InterpretationSearch& search, const Deadline& deadline);

}  // namespace prover
