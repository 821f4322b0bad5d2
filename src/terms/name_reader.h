// Reading one name of a line, and where the scan of a line read its names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/str255.h"
#include "base/table.h"
#include "terms/symbols.h"

namespace stream2trs {

struct NameRead {
  int64_t symbol;  // the name's index in the symbol table
  int64_t end;     // the position after the name: a delimiter, or past the end of the line
  // The name was new and the line ended inside the argument list after it.
  bool list_cut_short;
};

// Reads the name that starts at `start` of `line` (possibly empty: a
// delimiter or the end of the line is there) and finds it in `symbols`, or
// registers it when it is new, with the arity counted from the argument list
// that follows it: one more than the commas at nesting depth 1 before the
// matching ")". A list the line ends inside gives the count reached.
NameRead ReadName(const Str255& line, int64_t start, SymbolTable& symbols);

// Where the scan of a line read names, so that a parse of the same line
// need not read and look up those names again: at each position where the
// scan started a name, that name's symbol and the position after it. The
// parse reads the same name there, since the line is the same, and finds the
// symbol the scan registered.
class ScannedLine {
 public:
  void Record(int64_t start, const NameRead& name);
  // The name the scan read at `pos`, when it started one there.
  std::optional<NameRead> At(int64_t pos) const;

 private:
  struct Found {
    uint8_t symbol;  // 0 where no name was started
    uint8_t length;
  };
  std::array<Found, Str255::kCapacity + 1> found_{};  // by position, 1..255
};

}  // namespace stream2trs
