/*
 * Descends a right-hand side from its root, comparing an argument with its position before
 * entering it, and turns the first misfit into the verdict for that equation.
 */
#include "checks/sorts.h"

namespace stream2trs {
bool IsWellSorted(const Term& rhs, int64_t node, const SymbolTable& symbols) {
  const int64_t f = rhs[node].symbol;
  const int64_t arity = symbols.Arity(f);
  const int64_t data_positions = symbols.DataPositions(f);
  // A symbol of arity 0 is compared with nothing and ends the recursion.
  if (arity >= 1) {
    const int64_t first = rhs[node].first;
    // The argument's sort must be compared here, since the call below does not compare its own
    // root.
    if (!Fits(SortTaken(data_positions, 1), symbols.Sort(rhs[first].symbol))) return false;
    if (!IsWellSorted(rhs, first, symbols)) return false;
  }
  if (arity == 2) {
    const int64_t second = rhs[node].second;
    if (!Fits(SortTaken(data_positions, 2), symbols.Sort(rhs[second].symbol))) return false;
    if (!IsWellSorted(rhs, second, symbols)) return false;
  }
  return true;
}

Verdict CheckSorts(const Specification& specification) {
  for (const Equation& equation : specification.equations) {
    if (!IsWellSorted(equation.rhs, 1, specification.symbols)) {
      return {{"type error"}, equation.line};
    }
  }
  return {};
}

}  // namespace stream2trs
