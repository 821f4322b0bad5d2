// The answer as a person reads it: the verdict on the first line, then each
// step of the proof with the data that shows it.
#pragma once

#include <string>
#include <vector>

#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// The terms between the steps of a loop are made in `context`.
std::string AnswerText(Context& context, const InputSystem& system, const Answer& answer);

// A linear form or a max of them over x1, ..., xn, as "1 + 2*x1" or
// "max(0, x1 - 1)".
std::string ValueText(const std::vector<LinearForm>& forms);

}  // namespace prover
