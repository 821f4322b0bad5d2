#include "prover/usable_rules_encoding.h"

#include <map>

namespace prover {
namespace {

class Reach {
 public:
  Reach(sat::Formula& formula, const Terms& terms, const std::map<SymbolId, int>& usable,
        const LooksAtLiteral& looks)
      : formula_(formula), terms_(terms), usable_(usable), looks_(looks) {}

  // `reached` holds when the order looks at `t`: then the rules of its
  // root are usable, and what the order looks at below it is reached.
  void From(TermId t, int reached) {
    if (terms_.IsVar(t) || reached == sat::kFalse) return;
    const SymbolId head = terms_.Head(t);
    if (const auto found = usable_.find(head); found != usable_.end()) {
      formula_.AddClause({-reached, found->second});
    }
    // A copy: the term table may grow while the literals are made.
    const std::vector<TermId> arguments(terms_.Args(t).begin(), terms_.Args(t).end());
    for (uint32_t i = 0; i < arguments.size(); ++i) {
      From(arguments.at(i), formula_.And(reached, looks_(head, i)));
    }
  }

 private:
  sat::Formula& formula_;
  const Terms& terms_;
  const std::map<SymbolId, int>& usable_;
  const LooksAtLiteral& looks_;
};

}  // namespace

bool RequireUsableRulesOriented(sat::Formula& formula, const Terms& terms, const std::vector<Rule>& pairs,
                                const std::vector<Rule>& rules, const LooksAtLiteral& looks,
                                const OrientedLiteral& oriented, const Deadline& deadline) {
  std::map<SymbolId, int> usable;
  for (const Rule& rule : rules) {
    if (terms.IsVar(rule.lhs)) return false;
    if (!usable.contains(terms.Head(rule.lhs))) usable.emplace(terms.Head(rule.lhs), formula.NewVariable());
  }
  Reach reach(formula, terms, usable, looks);
  for (const Rule& pair : pairs) reach.From(pair.rhs, sat::kTrue);
  for (const Rule& rule : rules) {
    if (deadline.Passed() || formula.overflowed()) return false;
    const int is_usable = usable.at(terms.Head(rule.lhs));
    reach.From(rule.rhs, is_usable);
    const std::optional<int> decreasing = oriented(rule);
    if (!decreasing) return false;
    formula.AddClause({-is_usable, *decreasing});
  }
  return !formula.overflowed();
}

}  // namespace prover
