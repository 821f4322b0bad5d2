/*
 * Turns term and symbol numbers back into text, looking the names up in the signature. Write walks
 * a term depth first and appends to a single string, which TermText starts empty and RuleText asks
 * for once per side.
 */
#include "prover/term_text.h"

namespace prover {
namespace {

void Write(const Terms& terms, const Signature& signature, TermId t, std::string& out) {
  if (terms.IsVar(t)) {
    out += signature.variable_name(terms.VarOf(t));
    return;
  }
  out += signature.symbol(terms.Head(t)).name;
  const auto arguments = terms.Args(t);
  // A constant is written as its bare name, c and not c().
  if (arguments.empty()) return;
  out += '(';
  bool first = true;
  for (const TermId argument : arguments) {
    if (!first) out += ',';
    first = false;
    Write(terms, signature, argument, out);
  }
  out += ')';
}

}  // namespace

std::string TermText(const Terms& terms, const Signature& signature, TermId t) {
  std::string out;
  Write(terms, signature, t, out);
  return out;
}

std::string RuleText(const Terms& terms, const Signature& signature, const Rule& rule) {
  return TermText(terms, signature, rule.lhs) + " -> " + TermText(terms, signature, rule.rhs);
}

std::string SymbolText(const Signature& signature, SymbolId symbol) {
  const Symbol& s = signature.symbol(symbol);
  return s.name + "/" + std::to_string(s.arity);
}

}  // namespace prover
