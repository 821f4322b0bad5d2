#include "stored_lines.h"

#include "terms/name_reader.h"
#include "terms/parser.h"

namespace stream2trs {

Str255 Stored(std::string_view text) {
  Str255 line(text);
  line.Append(' ');
  return line;
}

InputLines LinesOf(const std::vector<std::string>& texts) {
  InputLines lines;
  lines.count = static_cast<int64_t>(texts.size());
  for (int64_t i = 0; i < lines.count; ++i) {
    lines.entries[i] = Stored(texts[static_cast<std::size_t>(i)]);
  }
  lines.entries[lines.count] = Stored("*");
  return lines;
}

SymbolTable SymbolsOf(const std::vector<std::string>& texts) {
  SymbolTable symbols;
  ScanSymbols(LinesOf(texts), symbols);
  return symbols;
}

Specification LeftSidesOf(const std::vector<std::string>& texts) {
  const InputLines lines = LinesOf(texts);
  Specification specification;
  ScanSymbols(lines, specification.symbols);
  for (int64_t i = 0; i < lines.count; ++i) {
    Equation& equation = specification.equations.emplace_back();
    equation.lhs = ParseTerm(lines.entries[i], 1, specification.symbols, false).term;
    equation.line = i;
  }
  return specification;
}

int64_t IndexOf(const SymbolTable& symbols, std::string_view name) {
  for (int64_t s = 1; s <= symbols.Count(); ++s) {
    if (symbols.Name(s).View() == name) return s;
  }
  return 0;
}

}  // namespace stream2trs
