#include "checks/loader.h"

#include <optional>

#include "checks/symbol_scan.h"
#include "terms/parser.h"

namespace stream2trs {
std::optional<int64_t> RightSideStart(const Str255& line) {
  int64_t pos = 1;
  while (pos <= line.Length() && line.At(pos) != '=') ++pos;
  ++pos;  // just after the "=", or past the end when there is none
  while (pos <= line.Length() && line.At(pos) == ' ') ++pos;
  if (pos > line.Length()) return std::nullopt;
  return pos;
}

namespace {

// Loads `lines`; with `too_many`, on a table that goes on when full, and
// notes there the first name too many and where it was read.
CheckedSpecification Load(const InputLines& lines, std::optional<NameTooMany>* too_many) {
  CheckedSpecification loaded;
  SymbolTable& symbols = loaded.specification.symbols;
  if (too_many != nullptr) symbols.GoOnWhenFull();
  std::vector<Equation>& equations = loaded.specification.equations;
  equations.reserve(static_cast<std::size_t>(lines.count));

  // Once a fault has been found, the parser reads the root of each term
  // only, so it finds no more faults; a line without a right-hand side is
  // still seen. The verdict names the first line known to be at fault.
  const SymbolScan scan = ScanSymbols(lines, symbols);
  if (too_many != nullptr && symbols.NameTooMany()) *too_many = NameTooMany{*symbols.NameTooMany(), {}, 0};
  bool fault = scan.cut_short_line.has_value();
  std::optional<int64_t> fault_line = scan.cut_short_line;
  const auto fault_on = [&](int64_t i) {
    fault = true;
    if (!fault_line || i < *fault_line) fault_line = i;
  };
  // Parses the term at `start` of line `i`, and notes a fault it finds.
  const auto parse = [&](int64_t i, int64_t start, const ScannedLine& scanned) {
    const bool fault_before = fault;
    ParsedTerm parsed = ParseTerm(lines.entries[i], start, symbols, fault_before, &scanned);
    if (too_many != nullptr && !*too_many && symbols.NameTooMany()) {
      *too_many = NameTooMany{*symbols.NameTooMany(), i, start};
    }
    if (parsed.syntax_fault && !fault_before) fault_on(i);
    return parsed;
  };

  // One equation a line at most, so never more than kMaxEquations.
  for (int64_t i = 0; i < lines.count; ++i) {
    const Str255& line = lines.entries[i];
    if (line.Empty() || line.At(1) == '*') continue;
    Equation& equation = equations.emplace_back();
    equation.line = i;
    const ScannedLine& scanned = scan.lines[i];

    equation.lhs = parse(i, 1, scanned).term;
    const std::optional<int64_t> rhs_start = RightSideStart(line);
    if (!rhs_start) {
      fault_on(i);
      continue;  // the right-hand side stays empty
    }
    equation.rhs = parse(i, *rhs_start, scanned).term;
  }

  if (fault) loaded.verdict = {{"syntax error"}, fault_line};
  return loaded;
}

}  // namespace

CheckedSpecification LoadSpecification(const InputLines& lines) { return Load(lines, nullptr); }

std::optional<NameTooMany> FirstNameTooMany(const InputLines& lines) {
  std::optional<NameTooMany> too_many;
  Load(lines, &too_many);
  return too_many;
}

}  // namespace stream2trs
