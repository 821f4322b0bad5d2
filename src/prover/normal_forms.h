// Normal forms by innermost rewriting, within bounds: for the critical pair
// of an overlap, whose two sides a terminating system brings to normal
// forms that say whether the overlap gives a term two normal forms.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "prover/budget.h"
#include "prover/substitution.h"
#include "prover/terms.h"

namespace prover {

struct NormalisingLimits {
  std::size_t max_steps = 0;  // rewrite steps, for all the terms of one Normaliser
  // Symbols and variables of a term whose arguments are normal forms, each
  // met on the way.
  std::size_t max_size = 0;
};

class Normaliser {
 public:
  Normaliser(Terms& terms, const std::vector<Rule>& rules, const NormalisingLimits& limits,
             const Deadline& deadline);

  // The normal form of `t` by innermost rewriting: the arguments from left
  // to right, then the root, by the first rule in the order given whose
  // left-hand side matches. A term is rewritten once however often it
  // stands, and each step counts. Nothing, now and for every later call,
  // once the steps are spent, a term whose arguments are normal forms grows
  // past the size allowed, or the deadline has passed.
  std::optional<TermId> NormalForm(TermId t);

 private:
  struct Known {
    TermId normal_form;
    std::size_t size;
  };
  // The first rule whose left-hand side matches `t`, with the substitution.
  std::optional<std::size_t> FirstRule(TermId t, Substitution& sigma) const;
  bool Exhausted();

  Terms& terms_;
  const std::vector<Rule>& rules_;
  NormalisingLimits limits_;
  const Deadline deadline_;  // a copy: callers may hand in a temporary
  // Lookups only, so no answer depends on their order.
  std::unordered_map<SymbolId, std::vector<std::size_t>> by_root_;
  std::vector<std::size_t> any_term_;  // variables as left-hand sides
  std::unordered_map<TermId, Known> known_;
  std::size_t steps_ = 0;
  std::size_t visits_ = 0;
  bool failed_ = false;
};

// The normal forms of both terms, by one Normaliser; nothing when either
// is cut.
std::optional<std::pair<TermId, TermId>> NormalForms(Terms& terms, const std::vector<Rule>& rules,
                                                     TermId s, TermId t,
                                                     const NormalisingLimits& limits,
                                                     const Deadline& deadline);

}  // namespace prover
