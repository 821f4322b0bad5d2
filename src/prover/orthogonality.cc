#include "prover/orthogonality.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "prover/substitution.h"

namespace prover {
namespace {

// How many units of work (subterms visited, pairs of symbols compared) the
// search does between two looks at the clock.
constexpr std::size_t kWorkBetweenDeadlineChecks = std::size_t{1} << 14;

constexpr uint32_t kNoRule = std::numeric_limits<uint32_t>::max();

class Effort {
 public:
  explicit Effort(const Deadline& deadline) : deadline_(deadline) {}

  // Counts one unit; false once the deadline has passed. The clock is
  // read at the first unit too, so that a search begun late stops at once.
  bool Spend() {
    if (!cut_ && spent_++ % kWorkBetweenDeadlineChecks == 0 && deadline_.Passed()) cut_ = true;
    return !cut_;
  }
  bool cut() const { return cut_; }

 private:
  const Deadline deadline_;  // a copy: callers may hand in a temporary
  std::size_t spent_ = 0;
  bool cut_ = false;
};

// The left-hand sides by their root symbol, each filed under the argument
// where the fewest left-hand sides of its root have its symbol (the first
// such), so that a subterm meets few that cannot unify with it: a rule with
// a rare symbol at one argument is not met by every subterm that shares a
// common symbol at another. A left-hand side with a variable at every
// argument is filed under none. Lists hold rule numbers in increasing order.
class LeftHandSideIndex {
 public:
  LeftHandSideIndex(const Terms& terms, const std::vector<Rule>& rules) {
    std::unordered_map<SymbolId, std::vector<uint32_t>> by_root;
    for (uint32_t i = 0; i < rules.size(); ++i) {
      const TermId lhs = rules.at(i).lhs;
      if (terms.IsVar(lhs)) {
        any_term_.push_back(i);
      } else {
        by_root[terms.Head(lhs)].push_back(i);
      }
    }
    for (const auto& [root, numbers] : by_root) {
      Group& group = groups_[root];
      // A symbol's arity is part of it, so every left-hand side of one root
      // has as many arguments.
      const std::size_t arity = terms.Args(rules.at(numbers.front()).lhs).size();
      group.arguments.resize(arity);
      std::vector<std::unordered_map<SymbolId, std::size_t>> sharing(arity);
      for (const uint32_t i : numbers) {
        for (std::size_t a = 0; a < arity; ++a) {
          const TermId argument = terms.Arg(rules.at(i).lhs, a);
          if (!terms.IsVar(argument)) ++sharing.at(a)[terms.Head(argument)];
        }
      }
      for (const uint32_t i : numbers) {
        const TermId lhs = rules.at(i).lhs;
        std::optional<std::size_t> filed_at;
        std::size_t fewest = 0;
        for (std::size_t a = 0; a < arity; ++a) {
          const TermId argument = terms.Arg(lhs, a);
          if (terms.IsVar(argument)) continue;
          const std::size_t shared = sharing.at(a).at(terms.Head(argument));
          if (!filed_at || shared < fewest) {
            filed_at = a;
            fewest = shared;
          }
        }
        if (!filed_at) {
          group.unfiled.push_back(i);
          continue;
        }
        Argument& at = group.arguments.at(*filed_at);
        at.by_symbol[terms.Head(terms.Arg(lhs, *filed_at))].push_back(i);
        at.all.push_back(i);
      }
    }
  }

  // The first rule below `bound`, in increasing order, for which
  // `accepts` holds among those whose left-hand side may unify with `t`, a
  // term that is not a variable; kNoRule when none does.
  template <typename Accepts>
  uint32_t First(const Terms& terms, TermId t, uint32_t bound, Accepts accepts) const {
    // The lists that may hold such rules: a rule filed under an argument
    // where `t` has another symbol cannot unify with it.
    std::vector<const std::vector<uint32_t>*> lists;
    lists.push_back(&any_term_);
    const auto group = groups_.find(terms.Head(t));
    if (group != groups_.end()) {
      const Group& g = group->second;
      lists.push_back(&g.unfiled);
      for (std::size_t a = 0; a < g.arguments.size(); ++a) {
        const Argument& at = g.arguments.at(a);
        const TermId argument = terms.Arg(t, a);
        if (terms.IsVar(argument)) {
          lists.push_back(&at.all);
        } else if (const auto same = at.by_symbol.find(terms.Head(argument)); same != at.by_symbol.end()) {
          lists.push_back(&same->second);
        }
      }
    }
    // A merge of the sorted lists, which share no rule, through a heap of
    // each list's next rule.
    struct Next {
      uint32_t rule;
      std::size_t list;
      std::size_t at;  // the rule's place in its list
      bool operator>(const Next& other) const { return rule > other.rule; }
    };
    std::vector<Next> heads;
    const auto push = [&](std::size_t list, std::size_t at) {
      if (at == lists.at(list)->size() || lists.at(list)->at(at) >= bound) return;
      heads.push_back(Next{lists.at(list)->at(at), list, at});
      std::push_heap(heads.begin(), heads.end(), std::greater<>());
    };
    for (std::size_t k = 0; k < lists.size(); ++k) push(k, 0);
    while (!heads.empty()) {
      std::pop_heap(heads.begin(), heads.end(), std::greater<>());
      const Next smallest = heads.back();
      heads.pop_back();
      if (accepts(smallest.rule)) return smallest.rule;
      push(smallest.list, smallest.at + 1);
    }
    return kNoRule;
  }

 private:
  struct Argument {
    std::unordered_map<SymbolId, std::vector<uint32_t>> by_symbol;
    std::vector<uint32_t> all;  // every rule filed here
  };
  struct Group {
    std::vector<Argument> arguments;
    std::vector<uint32_t> unfiled;  // a variable at every argument
  };
  // Lookups only: no answer depends on the order of these maps.
  std::unordered_map<SymbolId, Group> groups_;
  std::vector<uint32_t> any_term_;  // variables as left-hand sides
};

// Whether two linear terms that share no variable unify. Each variable then
// stands once in the pair of terms, so a binding never meets another: they
// unify exactly when they have the same symbol wherever both have one.
// Terms given as the same number still count as apart, as the two copies
// of a rule with itself are.
bool UnifyApart(const Terms& terms, TermId s, TermId t, Effort& effort) {
  std::vector<std::pair<TermId, TermId>> todo{{s, t}};
  while (!todo.empty()) {
    const auto [a, b] = todo.back();
    todo.pop_back();
    if (!effort.Spend()) return false;
    if (terms.IsVar(a) || terms.IsVar(b)) continue;
    if (terms.Head(a) != terms.Head(b)) return false;
    for (std::size_t i = 0; i < terms.Args(a).size(); ++i) todo.emplace_back(terms.Arg(a, i), terms.Arg(b, i));
  }
  return true;
}

// A subterm met by the breadth-first walk of a left-hand side, with the
// way back to the root that gives its position.
struct Visit {
  TermId term;
  std::size_t parent;  // in the walk; the root's is itself
  uint32_t argument;   // from 1
};

Position PositionOf(const std::vector<Visit>& walk, std::size_t k) {
  Position position;
  while (k != 0) {
    position.push_back(walk.at(k).argument);
    k = walk.at(k).parent;
  }
  std::reverse(position.begin(), position.end());
  return position;
}

}  // namespace

std::optional<uint32_t> FirstNonLeftLinear(const Terms& terms, const std::vector<Rule>& rules) {
  for (uint32_t i = 0; i < rules.size(); ++i) {
    std::vector<VarId> seen;
    std::vector<TermId> todo{rules.at(i).lhs};
    while (!todo.empty()) {
      const TermId t = todo.back();
      todo.pop_back();
      if (terms.IsVar(t)) {
        seen.push_back(terms.VarOf(t));
      } else {
        for (const TermId argument : terms.Args(t)) todo.push_back(argument);
      }
    }
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return i;
  }
  return std::nullopt;
}

std::optional<OverlapSite> FirstOverlap(const Terms& terms, const std::vector<Rule>& rules,
                                        const Deadline& deadline, bool& cut) {
  cut = false;
  Effort effort(deadline);
  const LeftHandSideIndex index(terms, rules);
  std::optional<OverlapSite> best;
  for (uint32_t outer = 0; outer < rules.size(); ++outer) {
    // Only a smaller inner rule can do better than the best so far, and
    // there is none below the first.
    if (best && best->inner == 0) break;
    const TermId lhs = rules.at(outer).lhs;
    if (terms.IsVar(lhs)) continue;
    // Breadth first, so that the positions come shortest first, then from
    // the left; for the same inner rule the first position found is the one.
    std::vector<Visit> walk{{lhs, 0, 0}};
    for (std::size_t k = 0; k < walk.size(); ++k) {
      if (!effort.Spend()) break;
      const TermId sub = walk.at(k).term;
      const uint32_t bound = best ? best->inner : static_cast<uint32_t>(rules.size());
      const uint32_t inner = index.First(terms, sub, bound, [&](uint32_t candidate) {
        if (k == 0 && candidate == outer) return false;
        return UnifyApart(terms, rules.at(candidate).lhs, sub, effort);
      });
      if (effort.cut()) break;
      if (inner != kNoRule) best = OverlapSite{inner, outer, PositionOf(walk, k)};
      for (std::size_t a = 0; a < terms.Args(sub).size(); ++a) {
        const TermId argument = terms.Arg(sub, a);
        if (!terms.IsVar(argument)) walk.push_back({argument, k, static_cast<uint32_t>(a + 1)});
      }
    }
    if (effort.cut()) {
      cut = true;
      return std::nullopt;
    }
  }
  return best;
}

std::optional<Overlap> CriticalPair(Context& context, const std::vector<Rule>& rules,
                                    const OverlapSite& site) {
  Terms& terms = context.terms;
  if (site.inner >= rules.size() || site.outer >= rules.size()) return std::nullopt;
  const Rule inner = rules.at(site.inner);
  const Rule outer = rules.at(site.outer);
  std::vector<VarId> variables = VariablesOf(terms, inner.lhs);
  AddVariables(terms, inner.rhs, variables);
  Substitution renaming;
  for (const VarId variable : variables) {
    std::string name = context.signature.variable_name(variable) + "'";
    while (context.signature.Taken(name)) name += '\'';
    renaming.emplace(variable, terms.Var(context.signature.Variable(name)));
  }
  TermId sub = 0;
  try {
    sub = At(terms, outer.lhs, site.position);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
  if (terms.IsVar(sub)) return std::nullopt;
  const std::optional<Substitution> unifier = Unify(terms, Apply(terms, inner.lhs, renaming), sub);
  if (!unifier) return std::nullopt;
  Overlap overlap;
  overlap.inner = site.inner;
  overlap.outer = site.outer;
  overlap.position = site.position;
  overlap.term = Apply(terms, outer.lhs, *unifier);
  overlap.by_outer = Apply(terms, outer.rhs, *unifier);
  const TermId inner_rhs = Apply(terms, Apply(terms, inner.rhs, renaming), *unifier);
  overlap.by_inner = Replace(terms, overlap.term, site.position, inner_rhs);
  return overlap;
}

OrthogonalityClaim FindOrthogonality(Context& context, const std::vector<Rule>& rules,
                                     const Deadline& deadline) {
  OrthogonalityClaim claim;
  try {
    if (const std::optional<uint32_t> rule = FirstNonLeftLinear(context.terms, rules)) {
      claim.kind = Orthogonality::kNotLeftLinear;
      claim.rule = *rule;
      return claim;
    }
    bool cut = false;
    const std::optional<OverlapSite> site = FirstOverlap(context.terms, rules, deadline, cut);
    if (cut) return claim;
    if (!site) {
      claim.kind = Orthogonality::kOrthogonal;
      return claim;
    }
    // The search found it, so it unifies; were it not to, nothing is said.
    std::optional<Overlap> overlap = CriticalPair(context, rules, *site);
    if (!overlap) return claim;
    claim.kind = Orthogonality::kOverlap;
    claim.overlap = std::move(*overlap);
  } catch (const CapacityExceeded&) {
    claim = OrthogonalityClaim{};
  }
  return claim;
}

}  // namespace prover
