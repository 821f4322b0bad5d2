#include "prover/usable_rules.h"

#include <set>

namespace prover {
namespace {

void AddSymbols(const Terms& terms, TermId t, std::set<SymbolId>& symbols, std::vector<SymbolId>& todo) {
  if (terms.IsVar(t)) return;
  if (symbols.insert(terms.Head(t)).second) todo.push_back(terms.Head(t));
  for (const TermId argument : terms.Args(t)) AddSymbols(terms, argument, symbols, todo);
}

}  // namespace

std::vector<Rule> UsableRules(const Terms& terms, const std::vector<Rule>& pairs,
                              const std::vector<Rule>& rules) {
  std::set<SymbolId> symbols;
  std::vector<SymbolId> todo;
  for (const Rule& pair : pairs) AddSymbols(terms, pair.rhs, symbols, todo);
  std::vector<bool> usable(rules.size(), false);
  while (!todo.empty()) {
    const SymbolId symbol = todo.back();
    todo.pop_back();
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const Rule& rule = rules.at(i);
      if (usable.at(i) || terms.IsVar(rule.lhs) || terms.Head(rule.lhs) != symbol) continue;
      usable.at(i) = true;
      AddSymbols(terms, rule.rhs, symbols, todo);
    }
  }
  std::vector<Rule> result;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (usable.at(i)) result.push_back(rules.at(i));
  }
  return result;
}

}  // namespace prover
