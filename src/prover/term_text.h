// Terms and rules in the plain syntax that the input has: x, c, f(t1,t2).
#pragma once

#include <string>

#include "prover/signature.h"
#include "prover/terms.h"

namespace prover {

std::string TermText(const Terms& terms, const Signature& signature, TermId t);
// "lhs -> rhs", one blank either side of the arrow.
std::string RuleText(const Terms& terms, const Signature& signature, const Rule& rule);
// A symbol as a person reads it in a proof: name/arity.
std::string SymbolText(const Signature& signature, SymbolId symbol);

}  // namespace prover
