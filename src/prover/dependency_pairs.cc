/*
 * Collects the root symbols of the left-hand sides as a sorted list, gives each a tuple symbol,
 * and walks every right-hand side for subterms with such a root to build the pairs.
 */
#include "prover/dependency_pairs.h"

#include <algorithm>
#include <map>

namespace prover {

// Sorted and without duplicates: IsDefined searches the list by halves, and ComputeDependencyPairs
// makes one tuple symbol for each entry.
std::vector<SymbolId> DefinedSymbols(const Terms& terms, const std::vector<Rule>& rules) {
  std::vector<SymbolId> defined;
  for (const Rule& rule : rules) {
    if (!terms.IsVar(rule.lhs)) defined.push_back(terms.Head(rule.lhs));
  }
  std::sort(defined.begin(), defined.end());
  defined.erase(std::unique(defined.begin(), defined.end()), defined.end());
  return defined;
}

bool IsDefined(const std::vector<SymbolId>& defined, SymbolId symbol) {
  return std::binary_search(defined.begin(), defined.end(), symbol);
}

namespace {

// The subterms of `t` with a defined root, from the root down, left to right.
void DefinedSubterms(const Terms& terms, const std::vector<SymbolId>& defined, TermId t,
                     std::vector<TermId>& out) {
  if (terms.IsVar(t)) return;
  if (IsDefined(defined, terms.Head(t))) out.push_back(t);
  for (const TermId argument : terms.Args(t)) DefinedSubterms(terms, defined, argument, out);
}

}  // namespace

DependencyPairs ComputeDependencyPairs(Context& context, const std::vector<Rule>& rules) {
  Terms& terms = context.terms;
  const std::vector<SymbolId> defined = DefinedSymbols(terms, rules);
  DependencyPairs result;
  std::map<SymbolId, SymbolId> tuple_of;
  for (const SymbolId symbol : defined) {
    // Name and arity are taken out before Fresh adds a symbol to the signature, so that nothing is
    // read through `s` afterwards.
    const Symbol& s = context.signature.symbol(symbol);
    const std::string base = s.name + "#";
    const uint32_t arity = s.arity;
    const SymbolId tuple = context.signature.Fresh(base, arity, SymbolKind::kTuple);
    tuple_of.emplace(symbol, tuple);
    result.tuples.push_back({symbol, tuple});
  }
  const auto sharp = [&](TermId t) {
    // Copied, since App may add to the table that Args looks into.
    const std::vector<TermId> arguments(terms.Args(t).begin(), terms.Args(t).end());
    return terms.App(tuple_of.at(terms.Head(t)), arguments);
  };
  for (const Rule& rule : rules) {
    std::vector<TermId> subterms;
    DefinedSubterms(terms, defined, rule.rhs, subterms);
    for (const TermId u : subterms) {
      // With g defined, f(g(x)) -> h(g(x)) gives no pair for g(x), which already stands in the
      // left-hand side. The left-hand side itself is no proper subterm, so f(x) -> c(f(x)) keeps
      // its pair.
      if (u != rule.lhs && IsSubtermOrEqual(terms, u, rule.lhs)) continue;
      const Rule pair{sharp(rule.lhs), sharp(u)};
      if (std::find(result.pairs.begin(), result.pairs.end(), pair) == result.pairs.end()) {
        result.pairs.push_back(pair);
      }
    }
  }
  return result;
}

}  // namespace prover
