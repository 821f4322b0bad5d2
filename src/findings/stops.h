// Findings for the stops that end a run at once: which limit, and where.
#pragma once

#include <optional>

#include "findings/finding.h"
#include "input/input_lines.h"

namespace stream2trs {

// For input whose first kMaxLines + 1 lines (all in `read`) hold no line
// that starts with "*": the error at the first line too many.
Finding TooManyLines(const InputLines& read);

// For input that ends, after the lines in `read`, without a line that
// starts with "*": the error at its last line.
Finding NoTerminator(const InputLines& read);

// For a specification with more names of its own than the symbol table
// holds, as the registration of every name of every line finds them, or as
// the parse of the terms after it does: the error at the first name too
// many, or at the line whose terms read it; nothing when they fit.
std::optional<Finding> TooManyNames(const InputLines& lines);

}  // namespace stream2trs
