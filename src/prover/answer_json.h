// The answer as one JSON object, in the form the manual page documents for
// a checker: {"verdict": ..., "proof": ...}. The text is ASCII; a byte of a
// name below 32 or above 126 is written \u00hh, one character per byte.
#pragma once

#include <string>

#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

std::string AnswerJson(const Context& context, const Answer& answer);

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace prover
