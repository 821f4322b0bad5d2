/*
 * Turns plain strings into the line table that the scanner, parser and loader take, and runs those
 * steps as far as a test needs. LinesOf feeds the helpers that scan, parse or load. The lookups at
 * the end search a finished symbol table by name.
 */
#include "stored_lines.h"

#include <gtest/gtest.h>

#include <utility>

#include "checks/data_positions.h"
#include "checks/loader.h"
#include "checks/symbol_scan.h"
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
  // The terminator sits just past the counted lines: two texts give a count of 2 and "*" in
  // entries[2].
  lines.entries[lines.count] = Stored("*");
  return lines;
}

std::vector<std::string> ManyNames(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    // Starts a line at s1, s11, s21 and so on, so 25 names give three lines, the last with five.
    if ((i - 1) % 10 == 0) lines.emplace_back();
    lines.back().append("s").append(std::to_string(i)).append(" ");
  }
  return lines;
}

SymbolTable SymbolsOf(const std::vector<std::string>& texts) {
  SymbolTable symbols;
  ScanSymbols(LinesOf(texts), symbols);
  return symbols;
}

ScannedLine ScannedLineOf(const std::string& text, SymbolTable& symbols) {
  return ScanSymbols(LinesOf({text}), symbols).lines[0];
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

Specification LoadedOf(const std::vector<std::string>& texts) {
  CheckedSpecification loaded = LoadSpecification(LinesOf(texts));
  // A failed expectation does not return, so the inference below still runs.
  EXPECT_TRUE(loaded.verdict.Passed()) << "the lines must load without a syntax fault";
  InferDataPositions(loaded.specification);
  return std::move(loaded.specification);
}

int64_t IndexOf(const SymbolTable& symbols, std::string_view name) {
  // Entries are numbered from 1, which leaves 0 free to mean not found.
  for (int64_t s = 1; s <= symbols.Count(); ++s) {
    if (symbols.Name(s).View() == name) return s;
  }
  return 0;
}

int64_t SymbolNamed(const SymbolTable& symbols, std::string_view name) {
  const int64_t index = IndexOf(symbols, name);
  if (index == 0) ADD_FAILURE() << "no symbol named \"" << name << "\"";
  return index == 0 ? 1 : index;
}

}  // namespace stream2trs
