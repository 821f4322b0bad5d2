// The conversion of one specification into a term rewriting system.
#pragma once

#include "base/line_writer.h"
#include "checks/verdict.h"
#include "input/input_lines.h"

namespace stream2trs {

// Loads and checks the specification held in `lines`. When every check
// passes, prints its rewriting system on `out`; otherwise prints the lines
// of the first check that failed, and nothing more. Returns the
// specification and the verdict, for what a caller may say about them.
CheckedSpecification Convert(const InputLines& lines, LineWriter& out);

}  // namespace stream2trs
