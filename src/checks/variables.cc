#include "checks/variables.h"

namespace stream2trs {

int64_t SubtermSize(const Term& t, int64_t k, const SymbolTable& symbols) {
  const Node& node = t[k];
  switch (symbols.Arity(node.symbol)) {
    case 1:
      return 1 + SubtermSize(t, node.first, symbols);
    case 2:
      return 1 + SubtermSize(t, node.first, symbols) + SubtermSize(t, node.second, symbols);
    default:  // arity 0, or three or more: the parser stored a leaf
      return 1;
  }
}

Verdict CheckVariables(const Specification& specification) {
  const SymbolTable& symbols = specification.symbols;
  bool rhs_variable_missing = false;
  bool lhs_variable_repeated = false;
  Verdict verdict;
  for (const Equation& equation : specification.equations) {
    VariableSet seen;
    const bool repeated = CollectVariables(equation.lhs, 1, symbols, seen);
    // The parser numbers a term's nodes 1..n in preorder without gaps, so
    // the right-hand side is exactly nodes 1 to its size.
    const Term& rhs = equation.rhs;
    const int64_t n = SubtermSize(rhs, 1, symbols);
    bool missing = false;
    for (int64_t j = 1; j <= n; ++j) {
      const int64_t s = rhs[j].symbol;
      if (s >= 1 && s <= kLastVariable && !seen[s]) missing = true;
    }
    if ((missing || repeated) && !verdict.failing_line) verdict.failing_line = equation.line;
    rhs_variable_missing = rhs_variable_missing || missing;
    lhs_variable_repeated = lhs_variable_repeated || repeated;
  }
  if (rhs_variable_missing) verdict.lines.emplace_back("variable in rhs not occurring in lhs");
  if (lhs_variable_repeated) verdict.lines.emplace_back("variable occurring more than once in lhs");
  return verdict;
}

}  // namespace stream2trs
