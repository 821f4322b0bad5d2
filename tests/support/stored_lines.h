// Test support: puts specification lines into the line table the way the
// reader stores them, and runs the loading steps that come before a routine
// under test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/str255.h"

namespace stream2trs {

// `text` with the blank the reader appends (lost when it is 255 bytes long).
Str255 Stored(std::string_view text);

// Lines[0..] := `texts`, stored; a terminator line after them; Lineshib set.
void StoreLines(const std::vector<std::string>& texts);

// StoreLines, then the symbol table built from them with Synterr cleared
// first, as the loader does.
void ScanLines(const std::vector<std::string>& texts);

// ScanLines, then every line's left-hand side parsed into L, one equation
// per line.
void LoadLeftSides(const std::vector<std::string>& texts);

// The index of the symbol named `name`, or 0 when no entry in use has it.
int64_t IndexOf(std::string_view name);

}  // namespace stream2trs
