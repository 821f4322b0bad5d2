// All the checks of a specification, in their fixed order.
#pragma once

#include "checks/verdict.h"
#include "input/input_lines.h"

namespace stream2trs {

// Loads the specification and runs the stages of checking in order: the
// syntax verdict of the loader, the inference of data positions, the
// definition check, the sort check, the argument-pattern check and the
// variable conditions. The verdict is that of the first stage that fails,
// and no later stage runs; it passes when every stage does.
CheckedSpecification LoadAndCheck(const InputLines& lines);

}  // namespace stream2trs
