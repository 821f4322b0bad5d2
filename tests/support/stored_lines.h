// Test support: input lines stored the way the reader stores them, and the
// loading steps that come before a routine under test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/str255.h"
#include "input/input_lines.h"
#include "terms/name_reader.h"
#include "terms/specification.h"
#include "terms/symbols.h"

namespace stream2trs {

// `text` with the blank the reader appends (lost when it is 255 bytes long).
Str255 Stored(std::string_view text);

// The line table of `texts`, each stored, and a terminator line after them.
InputLines LinesOf(const std::vector<std::string>& texts);

// Lines holding the distinct names s1..sN, ten to a line.
std::vector<std::string> ManyNames(int count);

// The symbol table built from `texts` as specification lines, as the loader
// builds it before it parses.
SymbolTable SymbolsOf(const std::vector<std::string>& texts);

// Where the scan of the one specification line `text` read its names, with
// the names registered in `symbols`, as the loader scans before it parses.
ScannedLine ScannedLineOf(const std::string& text, SymbolTable& symbols);

// The symbols of `texts`, and one equation per line whose left-hand side is
// the line parsed from its first character; no right-hand side is parsed.
Specification LeftSidesOf(const std::vector<std::string>& texts);

// What the loader makes of `texts`, with the data positions inferred: the
// specification that every check after the loader is handed. Lines that do
// not load fail the calling test.
Specification LoadedOf(const std::vector<std::string>& texts);

// The index of the symbol named `name` by a search of every entry in use,
// or 0 when none has it.
int64_t IndexOf(const SymbolTable& symbols, std::string_view name);

// The index of a symbol the test relies on: IndexOf, but a failure of the
// calling test when there is none, and then 1, so that the test goes on
// instead of ending in the range stop.
int64_t SymbolNamed(const SymbolTable& symbols, std::string_view name);

}  // namespace stream2trs
