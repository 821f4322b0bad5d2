// Which technique runs when: the one place that decides the order of the
// search, with the effort each may spend.
#pragma once

#include "prover/budget.h"
#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

struct ProverOptions {
  Deadline deadline;
};

// The answer for `system`: YES with its proof, NO with a loop on the
// input's own rules, or MAYBE with the reason; and whether its rules are
// orthogonal, looked for in the time the proof leaves.
Answer Prove(Context& context, const InputSystem& system, const ProverOptions& options);

}  // namespace prover
