/*
 * Finds usable rules with a worklist of symbols: the right-hand sides of the pairs fill it, and a
 * symbol taken off it marks the rules it is the root of, whose right-hand sides may add more. The
 * set of symbols seen only grows and lets a symbol into the list once, so the loop ends even for
 * rules that call each other. OrderLooksAt answers for a given order the question that the search
 * puts to `looks`.
 */
#include "prover/usable_rules.h"

#include <algorithm>
#include <set>

namespace prover {
namespace {

// Adds the symbols of `t` at the places `looks` looks at.
void AddSymbols(const Terms& terms, TermId t, const LooksAt& looks, std::set<SymbolId>& symbols,
                std::vector<SymbolId>& todo) {
  if (terms.IsVar(t)) return;
  const SymbolId head = terms.Head(t);
  // A symbol seen before is not queued again, but its arguments are still walked, since they may
  // differ here: with f seen, f(k(x)) still adds k.
  if (symbols.insert(head).second) todo.push_back(head);
  const std::span<const TermId> arguments = terms.Args(t);
  for (uint32_t i = 0; i < arguments.size(); ++i) {
    if (looks(head, i)) AddSymbols(terms, arguments[i], looks, symbols, todo);
  }
}

}  // namespace

std::vector<Rule> UsableRules(const Terms& terms, const std::vector<Rule>& pairs,
                              const std::vector<Rule>& rules, const LooksAt& looks) {
  std::set<SymbolId> symbols;
  std::vector<SymbolId> todo;
  for (const Rule& pair : pairs) AddSymbols(terms, pair.rhs, looks, symbols, todo);
  std::vector<bool> usable(rules.size(), false);
  while (!todo.empty()) {
    const SymbolId symbol = todo.back();
    todo.pop_back();
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const Rule& rule = rules.at(i);
      // A variable has no root symbol, so a rule with one on the left is passed over.
      if (usable.at(i) || terms.IsVar(rule.lhs) || terms.Head(rule.lhs) != symbol) continue;
      usable.at(i) = true;
      AddSymbols(terms, rule.rhs, looks, symbols, todo);
    }
  }
  std::vector<Rule> result;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (usable.at(i)) result.push_back(rules.at(i));
  }
  return result;
}

std::vector<Rule> UsableRules(const Terms& terms, const std::vector<Rule>& pairs,
                              const std::vector<Rule>& rules) {
  return UsableRules(terms, pairs, rules, [](SymbolId, uint32_t) { return true; });
}

bool OrderLooksAt(const Order& order, SymbolId symbol, uint32_t argument) {
  if (const auto* polynomial = std::get_if<PolynomialOrder>(&order)) {
    const auto value = std::find_if(polynomial->values.begin(), polynomial->values.end(),
                                    [&](const SymbolValue& v) { return v.symbol == symbol; });
    if (value == polynomial->values.end()) return true;
    return std::any_of(value->forms.begin(), value->forms.end(), [&](const LinearForm& form) {
      // A form too short to have this coefficient counts as looking, which can only add usable
      // rules.
      return argument >= form.coefficients.size() || form.coefficients.at(argument) != 0;
    });
  }
  const PathOrder& path = std::get<PathOrder>(order);
  const auto entry = std::find_if(path.filter.begin(), path.filter.end(),
                                  [&](const FilterEntry& e) { return e.symbol == symbol; });
  if (entry == path.filter.end()) return true;
  // Filters count arguments from 1, `argument` from 0.
  if (entry->collapse) return entry->argument == argument + 1;
  return std::find(entry->kept.begin(), entry->kept.end(), argument + 1) != entry->kept.end();
}

}  // namespace prover
