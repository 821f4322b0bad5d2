// A specification as the checks and the output see it: its symbols and its
// equations, in the order of the input lines.
#pragma once

#include <cstdint>
#include <vector>

#include "base/limits.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

struct Equation {
  // Makes both sides empty terms. Declared, so that a new equation is made
  // by it alone and never cleared byte by byte as a plain aggregate would be.
  Equation() : line(0) {}

  Term lhs;
  Term rhs;
  int64_t line;  // the input line it was read from, counted from 0
};

struct Specification {
  SymbolTable symbols;
  std::vector<Equation> equations;  // at most kMaxEquations
};

}  // namespace stream2trs
