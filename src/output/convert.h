// The conversion of one specification into a term rewriting system.
#pragma once

#include "base/line_writer.h"
#include "input/input_lines.h"

namespace stream2trs {

// Loads and checks the specification held in `lines`. When every check
// passes, prints its rewriting system on `out`; otherwise prints the lines
// of the first check that failed, and nothing more.
void Convert(const InputLines& lines, LineWriter& out);

}  // namespace stream2trs
