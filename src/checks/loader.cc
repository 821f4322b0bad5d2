#include "checks/loader.h"

#include <optional>

#include "base/fatal.h"
#include "terms/name_reader.h"
#include "terms/parser.h"

namespace stream2trs {
namespace {

// Where the right-hand side of `line` starts: the first non-blank after the
// first "="; nothing when there is no "=" or only blanks follow it.
std::optional<int64_t> RightSideStart(const Str255& line) {
  int64_t pos = 1;
  while (pos <= line.Length() && line.At(pos) != '=') ++pos;
  ++pos;  // just after the "=", or past the end when there is none
  while (pos <= line.Length() && line.At(pos) == ' ') ++pos;
  if (pos > line.Length()) return std::nullopt;
  return pos;
}

}  // namespace

CheckedSpecification LoadSpecification(const InputLines& lines) {
  CheckedSpecification loaded;
  SymbolTable& symbols = loaded.specification.symbols;
  std::vector<Equation>& equations = loaded.specification.equations;
  equations.reserve(static_cast<std::size_t>(lines.count));

  // The first fault decides the verdict, and from then on the parser reads
  // the root of each term only.
  const SymbolScan scan = ScanSymbols(lines, symbols);
  std::optional<int64_t> fault_line = scan.cut_short_line;
  const auto note = [&](bool fault, int64_t i) {
    if (fault && !fault_line) fault_line = i;
  };

  for (int64_t i = 0; i < lines.count; ++i) {
    const Str255& line = lines.entries[i];
    if (line.Empty() || line.At(1) == '*') continue;
    if (static_cast<int64_t>(equations.size()) == kMaxEquations) RangeStop();
    Equation& equation = equations.emplace_back();
    equation.line = i;
    const ScannedLine& scanned = scan.lines[static_cast<std::size_t>(i)];

    const ParsedTerm lhs = ParseTerm(line, 1, symbols, fault_line.has_value(), &scanned);
    equation.lhs = lhs.term;
    note(lhs.syntax_fault, i);

    const std::optional<int64_t> rhs_start = RightSideStart(line);
    if (!rhs_start) {
      note(true, i);
      continue;  // the right-hand side stays empty
    }
    const ParsedTerm rhs = ParseTerm(line, *rhs_start, symbols, fault_line.has_value(), &scanned);
    equation.rhs = rhs.term;
    note(rhs.syntax_fault, i);
  }

  if (fault_line) loaded.verdict = {{"syntax error"}, fault_line};
  return loaded;
}

}  // namespace stream2trs
