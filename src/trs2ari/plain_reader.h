// Reads a term rewriting system in the plain format: (VAR ...), (RULES ...)
// with rules l -> r, and (COMMENT ...), which is skipped. Only blanks and
// line feeds separate tokens; a name is any run of other bytes but "(", ")"
// and ",", or the empty name, which an argument list may hold, as in f(a,),
// and which "(" applies where a term is due.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trs2ari {

// Where a token starts: line and column from 1, the column in bytes.
struct Place {
  int64_t line = 1;
  int64_t column = 1;
};

// A term as written: a name and its arguments. `applied` tells f() (a
// constant, as the format has it) and f apart from f(t1,...,tn) only by
// the arguments, so both of the first two have none.
struct PlainTerm {
  std::string name;
  Place place;
  bool applied = false;  // written with an argument list, f() or f(...)
  std::vector<PlainTerm> arguments;
};

struct PlainRule {
  PlainTerm left;
  PlainTerm right;
};

struct PlainSystem {
  std::vector<std::string> variables;  // as listed in (VAR ...), in order
  std::vector<PlainRule> rules;
};

// A fault of the input, with the place it was found.
struct InputFault {
  Place place;
  std::string what;
};

// Parses `text`. Returns false and sets `fault` at the first syntax error.
bool ReadPlain(std::string_view text, PlainSystem& system, InputFault& fault);

}  // namespace trs2ari
