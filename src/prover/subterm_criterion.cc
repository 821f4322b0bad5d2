/*
 * Searches for one argument position per root symbol such that no pair grows and as many as
 * possible shrink. SubtermCriterion checks the roots, then hands the pairs to a Search, whose
 * constructor lists the distinct roots in sorted order. Extend fills choice_ depth first in that
 * order and copies a better complete choice to best_; Run then judges the pairs again under best_
 * to list the removed ones. symbols_, arity_, choice_ and best_ share one index.
 */
#include "prover/subterm_criterion.h"

#include <algorithm>
#include <map>

#include "prover/substitution.h"

namespace prover {
namespace {

enum class Relation { kNone, kEqual, kProper };

Relation Compare(const Terms& terms, TermId small, TermId large) {
  if (small == large) return Relation::kEqual;
  return IsSubtermOrEqual(terms, small, large) ? Relation::kProper : Relation::kNone;
}

// Tries the projections symbol by symbol, each pair judged as soon as both
// its roots have an argument, so that a bad choice is dropped early.
class Search {
 public:
  Search(const Context& context, const std::vector<Rule>& pairs, std::size_t max_tries)
      : terms_(context.terms), pairs_(pairs), tries_left_(max_tries) {
    for (const Rule& pair : pairs) {
      for (const TermId side : {pair.lhs, pair.rhs}) {
        const SymbolId root = terms_.Head(side);
        if (std::find(symbols_.begin(), symbols_.end(), root) == symbols_.end()) symbols_.push_back(root);
      }
    }
    std::sort(symbols_.begin(), symbols_.end());
    for (const SymbolId symbol : symbols_) arity_.push_back(context.signature.symbol(symbol).arity);
    choice_.assign(symbols_.size(), 0);
  }

  std::optional<SubtermResult> Run() {
    Extend(0);
    // best_ is filled only along with a nonzero best_strict_, so past this point it has an entry
    // for each symbol.
    if (best_strict_ == 0) return std::nullopt;
    SubtermResult result;
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      // Choices count arguments from 0 and the result from 1, so choice 1 is reported as argument
      // 2.
      result.projection.push_back({symbols_.at(i), best_.at(i) + 1});
    }
    for (const Rule& pair : pairs_) {
      if (Judge(pair, best_) == Relation::kProper) result.removed.push_back(pair);
    }
    return result;
  }

 private:
  // Needs symbols_ sorted and `symbol` among them; for an absent symbol it would give a
  // neighbour's index or the end.
  std::size_t IndexOf(SymbolId symbol) const {
    return static_cast<std::size_t>(std::lower_bound(symbols_.begin(), symbols_.end(), symbol) -
                                    symbols_.begin());
  }

  Relation Judge(const Rule& pair, const std::vector<uint32_t>& choice) const {
    const TermId left = terms_.Arg(pair.lhs, choice.at(IndexOf(terms_.Head(pair.lhs))));
    const TermId right = terms_.Arg(pair.rhs, choice.at(IndexOf(terms_.Head(pair.rhs))));
    return Compare(terms_, right, left);
  }

  void Extend(std::size_t fixed) {
    if (tries_left_ == 0) return;
    // Judge the pairs whose roots are both among the symbols fixed so far.
    std::size_t strict = 0;
    for (const Rule& pair : pairs_) {
      if (IndexOf(terms_.Head(pair.lhs)) >= fixed || IndexOf(terms_.Head(pair.rhs)) >= fixed) continue;
      const Relation relation = Judge(pair, choice_);
      if (relation == Relation::kNone) return;
      if (relation == Relation::kProper) ++strict;
    }
    if (fixed == symbols_.size()) {
      // Only a complete choice that leaves no pair at kNone uses up a try; branches dropped above
      // cost nothing.
      --tries_left_;
      // Strictly greater, so the earliest of equally good choices stays.
      if (strict > best_strict_) {
        best_strict_ = strict;
        best_ = choice_;
      }
      return;
    }
    for (uint32_t argument = 0; argument < arity_.at(fixed); ++argument) {
      choice_.at(fixed) = argument;
      Extend(fixed + 1);
      // With every pair strict no other choice can do better.
      if (best_strict_ == pairs_.size()) return;
    }
  }

  const Terms& terms_;
  const std::vector<Rule>& pairs_;
  std::size_t tries_left_;
  std::vector<SymbolId> symbols_;
  std::vector<uint32_t> arity_;
  std::vector<uint32_t> choice_;
  std::vector<uint32_t> best_;
  std::size_t best_strict_ = 0;
};

}  // namespace

std::optional<SubtermResult> SubtermCriterion(const Context& context, const std::vector<Rule>& pairs,
                                              std::size_t max_tries) {
  for (const Rule& pair : pairs) {
    for (const TermId side : {pair.lhs, pair.rhs}) {
      // The variable test comes first because Head of a variable gives a variable's number, not a
      // symbol's.
      if (context.terms.IsVar(side) ||
          context.signature.symbol(context.terms.Head(side)).kind != SymbolKind::kTuple ||
          context.terms.Args(side).empty()) {
        return std::nullopt;
      }
    }
  }
  return Search(context, pairs, max_tries).Run();
}

}  // namespace prover
