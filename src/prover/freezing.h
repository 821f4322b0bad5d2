// Freezing: a symbol of one argument, such as hd or tl, applied to a term
// whose root is a constructor f, is read as one new symbol h@f with f's
// arguments. Every step of the rules is then one or more steps of the
// frozen rules, provided those hold the closure of the rules: for each
// entry (h, f),
//   1. h(l) -> h(r) for each rule l -> r whose right-hand side has the root f;
//   2. h(l') -> h(f(y1,...,yn)) for each rule l -> x, l' being l with x
//      replaced by f(y1,...,yn) for fresh y1, ..., yn;
//   3. the rule with x replaced by f(y1,...,yn), for each variable x that
//      stands as the argument of h in either side;
// and each f is a constructor, no left-hand side is h(x), and every new
// name is fresh. So termination of the frozen rules shows termination of
// the rules.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "prover/input_system.h"

namespace prover {

struct FrozenEntry {
  SymbolId outer;   // h, of one argument
  SymbolId inner;   // f, a constructor
  SymbolId frozen;  // h@f, with f's arguments
};

struct Freezing {
  std::vector<FrozenEntry> entries;
  std::vector<VarId> variables;  // the fresh variables of the closure rules
  std::vector<Rule> closure;     // the rules the closure adds, unfrozen
  std::vector<Rule> rules;       // the rules and the closure, frozen
};

// The freezing of every defined symbol of one argument whose rules have no
// variable as their argument, over every constructor that stands right
// under it somewhere in the rules; nothing when there is no such pair or
// the closure would hold more than `max_rules` rules.
std::optional<Freezing> Freeze(Context& context, const std::vector<Rule>& rules,
                               std::size_t max_rules);

// `t` frozen by `entries`, from the root down.
TermId Frozen(Terms& terms, const std::vector<FrozenEntry>& entries, TermId t);

}  // namespace prover
