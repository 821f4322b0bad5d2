/*
 * Judges left-hand-side arguments by symbol number alone, looking no deeper than a cons and its
 * two children, and stops at the first equation that has one not allowed.
 */
#include "checks/patterns.h"

#include <string>

namespace stream2trs {

bool IsAllowedArgument(const Term& lhs, int64_t node) {
  const int64_t s = lhs[node].symbol;
  if (s >= kFirstUserSymbol) return false;
  if (s == kCons) {
    const int64_t tail = lhs[lhs[node].second].symbol;
    const int64_t head = lhs[lhs[node].first].symbol;
    // The difference alone would also accept :(1,y), whose tail is a data variable three below its
    // head, so the range of the tail is tested too.
    const bool tail_is_stream_variable = tail <= kLastStreamVariable;
    const bool head_goes_with_tail = head - tail == kDataOfStream;
    return tail_is_stream_variable && head_goes_with_tail;
  }
  return true;
}

Verdict CheckPatterns(const Specification& specification) {
  const SymbolTable& symbols = specification.symbols;
  for (const Equation& equation : specification.equations) {
    const Term& lhs = equation.lhs;
    const int64_t f = lhs[1].symbol;
    // Both arguments are looked at before the equation is judged.
    const bool first_allowed = symbols.Arity(f) < 1 || IsAllowedArgument(lhs, lhs[1].first);
    const bool second_allowed = symbols.Arity(f) != 2 || IsAllowedArgument(lhs, lhs[1].second);
    if (!first_allowed || !second_allowed) {
      return {{"wrong rule for " + std::string(symbols.Name(f).View())}, equation.line};
    }
  }
  return {};
}

}  // namespace stream2trs
