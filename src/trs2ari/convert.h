// The conversion of a plain rewriting system into ARI.
#pragma once

#include <string>
#include <string_view>

#include "plain/plain_reader.h"

namespace trs2ari {

// Where the ARI text goes, piece by piece.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Append(std::string_view text) = 0;
};

// Converts the plain text `input` into the whole ARI text: a comment line
// `; renamed "ORIGINAL" to NEW` for each name that ARI cannot write and
// that got a new name, "(format TRS)", a (fun NAME ARITY) line per function
// symbol in the order of first occurrence, and a (rule LHS RHS) line per
// rule. Nothing goes to `out` unless the whole input converts: it returns
// false, with `fault` set, at the first syntax error, symbol used with two
// arities, variable applied to arguments, variable as left-hand side, or
// right-hand-side variable missing from its left-hand side.
bool ConvertToAri(std::string_view input, TextSink& out, plain::InputFault& fault);

// The same, into a string: `ari` is the whole text, unspecified on failure.
bool ConvertToAri(std::string_view input, std::string& ari, plain::InputFault& fault);

}  // namespace trs2ari
