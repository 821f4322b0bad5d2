// The specification loader: turns the input lines into equations.
#pragma once

#include <cstdint>
#include <optional>

#include "base/str255.h"
#include "checks/verdict.h"
#include "input/input_lines.h"

namespace stream2trs {

// Builds the symbol table from every name of the specification lines, then
// parses every line into an equation: the left-hand side from the first
// character, the right-hand side from the first non-blank after the first
// "=". The verdict is "syntax error" (once, however many lines are at fault)
// when a term does not fit the arities, when a line has no "=" or nothing
// but blanks after it, or when a new name's argument list runs past the end
// of its line. After the first fault, every later term is parsed as its root
// alone, as the parser does. An entry that is empty or starts with "*" is no
// equation line and is passed over; the reader never stores one before the
// terminator, but a test that fills the lines itself may.
CheckedSpecification LoadSpecification(const InputLines& lines);

// Where loading `lines` would stop for too many names: the first name that
// does not fit the symbol table, and when the parse of a term read it rather
// than the scan of the lines before it, the line (from 0) and position of
// that term. Nothing when every name fits. The loading goes on past that
// name, on a table that does not stop (see SymbolTable::GoOnWhenFull).
struct NameTooMany {
  Str255 name;
  std::optional<int64_t> line;
  int64_t term_start = 0;
};
std::optional<NameTooMany> FirstNameTooMany(const InputLines& lines);

// Where the right-hand side of `line` starts: the first non-blank after the
// first "="; nothing when there is no "=" or only blanks follow it.
std::optional<int64_t> RightSideStart(const Str255& line);

}  // namespace stream2trs
