// Test support: the stream program of a specification given as lines.
#pragma once

#include <string>
#include <vector>

#include "productivity/stream_program.h"

namespace stream2trs {

// The program of `equations` (without the terminator line), which must be
// accepted and read; a test fails where they are not.
StreamProgram ProgramOf(const std::vector<std::string>& equations);

// The symbol of the function named `name` in `program`.
int64_t SymbolNamed(const StreamProgram& program, const std::string& name);

}  // namespace stream2trs
