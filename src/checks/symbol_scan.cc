/*
 * Moves a position along a line, over delimiters singly and over names by where ReadName ended,
 * filling the symbol table and the line records in one pass.
 */
#include "checks/symbol_scan.h"

namespace stream2trs {

SymbolScan ScanSymbols(const InputLines& lines, SymbolTable& symbols) {
  SymbolScan scan;
  for (int64_t i = 0; i < lines.count; ++i) {
    const Str255& line = lines.entries[i];
    ScannedLine& scanned = scan.lines[i];
    if (line.Empty() || line.At(1) == '*') continue;
    int64_t pos = 1;
    while (pos < line.Length()) {
      if (IsDelimiter(line.At(pos))) {
        ++pos;
        continue;
      }
      const NameRead read = ReadName(line, pos, symbols);
      if (read.list_cut_short && !scan.cut_short_line) scan.cut_short_line = i;
      scanned.Record(pos, read);
      // Past the delimiter that ended the name, which starts none.
      pos = read.end + 1;
    }
  }
  return scan;
}

}  // namespace stream2trs
