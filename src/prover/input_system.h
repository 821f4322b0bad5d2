// The system the prover is asked about, read from the plain format into
// interned terms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plain/plain_reader.h"
#include "prover/signature.h"
#include "prover/terms.h"

namespace prover {

// The names, the terms and the rules of a problem: every technique adds
// to the names and the terms, and none changes what is there.
struct Context {
  Signature signature;
  Terms terms;
};

struct InputSystem {
  std::vector<Rule> rules;  // in the order of the input
  // What a reader of the proof should know about how the input was read,
  // such as a name used with two numbers of arguments.
  std::vector<std::string> notes;
};

// Reads `text`. Returns false, with `fault` set, for input that is not a
// well-formed system or holds what the prover does not handle: a syntax
// error, a section other than VAR, RULES and COMMENT, a conditional rule,
// a variable applied to arguments, or the empty name.
bool ReadSystem(std::string_view text, Context& context, InputSystem& system,
                plain::InputFault& fault);

}  // namespace prover
