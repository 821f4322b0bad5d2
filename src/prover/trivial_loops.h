// The loops that a rule shows by itself, found before anything else: the
// theorem behind dependency pairs needs neither to occur.
#pragma once

#include <optional>
#include <vector>

#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// A loop of the first rule that has a variable as its left-hand side, or a
// variable on its right-hand side that its left-hand side lacks: in the
// first case the rule rewrites its own right-hand side to a term holding
// it, in the second its left-hand side, given for that variable.
std::optional<Loop> TrivialLoop(Context& context, const std::vector<Rule>& rules);

}  // namespace prover
