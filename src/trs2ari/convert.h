// The conversion of a plain rewriting system into ARI.
#pragma once

#include <string>
#include <string_view>

#include "trs2ari/plain_reader.h"

namespace trs2ari {

// Converts the plain text `input` into the whole ARI text: a comment line
// `; renamed "ORIGINAL" to NEW` for each name that ARI cannot write and
// that got a new name, "(format TRS)", a (fun NAME ARITY) line per function
// symbol in the order of first occurrence, and a (rule LHS RHS) line per
// rule. Returns false, with `fault` set and `ari` unspecified, at the first
// syntax error, symbol used with two arities, variable applied to
// arguments, variable as left-hand side, or right-hand-side variable
// missing from its left-hand side.
bool ConvertToAri(std::string_view input, std::string& ari, InputFault& fault);

}  // namespace trs2ari
