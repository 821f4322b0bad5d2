/*
 * Clears the user symbols' values first, then goes once through the equations, looking up the sort
 * of each root argument.
 */
#include "checks/data_positions.h"

namespace stream2trs {

void InferDataPositions(Specification& specification) {
  SymbolTable& symbols = specification.symbols;
  for (int64_t f = kFirstUserSymbol; f <= symbols.Count(); ++f) symbols.SetDataPositions(f, 0);
  for (const Equation& equation : specification.equations) {
    const Term& lhs = equation.lhs;
    const int64_t f = lhs[1].symbol;
    if (symbols.Arity(f) >= 1 && symbols.Sort(lhs[lhs[1].first].symbol) == kDataSort) {
      symbols.SetDataPositions(f, 1);
    }
    // Tested after the first argument, so f(x,y), where both are data, ends at 2.
    if (symbols.Arity(f) == 2 && symbols.Sort(lhs[lhs[1].second].symbol) == kDataSort) {
      symbols.SetDataPositions(f, 2);
    }
  }
}

}  // namespace stream2trs
