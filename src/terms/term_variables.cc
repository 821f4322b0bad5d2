/*
 * Walks a subterm recursively, with one set of flags shared by all the calls.
 */
#include "terms/term_variables.h"

namespace stream2trs {

bool CollectVariables(const Term& lhs, int64_t node, const SymbolTable& symbols, VariableSet& seen) {
  const Node& n = lhs[node];
  const int64_t s = n.symbol;
  bool repeated = false;
  if (s <= kLastVariable) {
    if (seen[s]) {
      repeated = true;
    } else {
      seen[s] = true;
    }
  }
  // The call does not depend on `repeated`, so marking goes on after a repeat.
  if (symbols.Arity(s) >= 1 && CollectVariables(lhs, n.first, symbols, seen)) repeated = true;
  if (symbols.Arity(s) == 2 && CollectVariables(lhs, n.second, symbols, seen)) repeated = true;
  return repeated;
}

}  // namespace stream2trs
