// How a stop ends a unit test's death-test child: the program's own line on
// standard error, and an exit status that tells the stop's reason, so that a
// test can tell input beyond a capacity from a guard that a fault of the
// program hit (the program itself ends every stop with status 42).
#pragma once

#include <gtest/gtest.h>

#include "base/fatal.h"

namespace stream2trs::test {

inline constexpr int kFirstStopStatus = 100;

// The exit status of a death-test child that stopped for `reason`.
inline ::testing::ExitedWithCode StoppedFor(StopReason reason) {
  return ::testing::ExitedWithCode(kFirstStopStatus + static_cast<int>(reason));
}

}  // namespace stream2trs::test
