// Where the parts of a specification stand in its lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/str255.h"
#include "input/input_lines.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

// The columns of a term parsed without fault from position `start` of its
// line, whose text is then exactly the term's: where each node's name
// begins (by node number; entry 0 unused), and the position just after
// the term.
struct TermPlaces {
  std::vector<int64_t> columns;
  int64_t end = 0;
};
TermPlaces PlacesOf(int64_t start, const Term& term, const SymbolTable& symbols);

// A place in the input: the line counted from 0 and the column from 1.
struct Place {
  int64_t line = 0;
  int64_t column = 1;
};

// Calls `visit` with each name of `text` (a line) where the registration of
// names reads one: its start (from 1) and the name; none starts at the
// line's last byte. Stops when `visit` returns false; returns whether it
// went through.
bool ForEachNameOfLine(std::string_view text,
                       const std::function<bool(int64_t column, std::string_view name)>& visit);

// The same for every specification line in turn, with the line (from 0).
bool ForEachName(const InputLines& lines,
                 const std::function<bool(int64_t line, int64_t column, std::string_view name)>& visit);

// Where a name is first read, as the scan of the lines reads names; nothing
// for the empty name or a name no line holds.
std::optional<Place> FirstUse(const InputLines& lines, std::string_view name);

}  // namespace stream2trs
