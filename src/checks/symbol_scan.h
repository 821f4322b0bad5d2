// Registering every name of the specification in the order the names first
// occur, before any line is parsed.
#pragma once

#include <cstdint>
#include <optional>

#include "base/limits.h"
#include "base/table.h"
#include "input/input_lines.h"
#include "terms/name_reader.h"
#include "terms/symbols.h"

namespace stream2trs {

struct SymbolScan {
  // The first line (counted from 0) on which a new name's argument list was
  // cut short by the end of the line, a syntax fault; nothing when none was.
  std::optional<int64_t> cut_short_line;
  // Entry i: where the names of input line i were read.
  GrowingTable<ScannedLine, 0, kMaxLines - 1> lines;
};

// Registers in `symbols` every name of the specification lines in order of
// first occurrence, each with the arity of that occurrence, and says where
// it read them. An entry that is empty or starts with "*" is passed over, as
// the loader passes it over: the reader never stores one before the
// terminator, but a test that fills the lines itself may. In each line the
// last character never starts a name; every stored line but a full one ends
// in the appended blank, so no name is lost.
SymbolScan ScanSymbols(const InputLines& lines, SymbolTable& symbols);

}  // namespace stream2trs
