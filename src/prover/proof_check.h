// The prover's own check of a whole proof before it answers: every step
// checked again from the data it holds, with the exact tests (the orders'
// inequalities in exact arithmetic, the loop replayed) and the dependency
// pairs, the graph and the usable rules computed again. The same check runs
// on every answer the fuzzer provokes.
#pragma once

#include <string>
#include <vector>

#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// Whether the verdict of `answer` holds for `rules`, the input's: a YES
// whose every step holds and whose every leaf leaves nothing to show, a NO
// whose loop replays, or a MAYBE. `why` says what failed.
bool VerdictHolds(Context& context, const std::vector<Rule>& rules, const Answer& answer,
                  std::string& why);

// Whether `answer` holds for `rules`, the input's: a YES whose every step
// holds and whose every leaf leaves nothing to show, a NO whose loop
// replays, or a MAYBE; and in each case what it says of orthogonality
// (OrthogonalityHolds). `why` says what failed.
bool AnswerHolds(Context& context, const std::vector<Rule>& rules, const Answer& answer,
                 std::string& why);

}  // namespace prover
