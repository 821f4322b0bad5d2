// How much a search may do. Every search counts its own effort (steps,
// conflicts of the SAT solver) against fixed limits, so that an answer does
// not depend on the speed of the machine; the deadline is only the last
// cut-off, for a machine too slow for the effort allowed.
#pragma once

#include <chrono>

namespace prover {

using Clock = std::chrono::steady_clock;

struct Deadline {
  Clock::time_point at = Clock::time_point::max();
  bool Passed() const { return Clock::now() >= at; }
};

}  // namespace prover
