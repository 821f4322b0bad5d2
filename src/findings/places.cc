/*
 * Finds columns by two routes. For a parsed term, a walk adds up the lengths of names and
 * punctuation without reading the line again; for raw lines, a scan splits the text at delimiters
 * and hands the names to a callback. A false from the callback travels up through both scanning
 * functions, which lets FirstUse stop at its first match.
 */
#include "findings/places.h"

namespace stream2trs {
namespace {

// Places a node before its arguments, with pos shared by the whole recursion. For f(x,g(y)) from
// 1, the names stand at 1, 3, 5 and 7, and pos ends at 10.
void Walk(const Term& term, int64_t node, const SymbolTable& symbols, int64_t& pos, TermPlaces& places) {
  const int64_t symbol = term[node].symbol;
  if (static_cast<int64_t>(places.columns.size()) <= node) places.columns.resize(static_cast<std::size_t>(node) + 1, 0);
  places.columns.at(static_cast<std::size_t>(node)) = pos;
  pos += symbols.Name(symbol).Length();
  const int64_t arity = symbols.Arity(symbol);
  if (arity == 1 || arity == 2) {
    ++pos;  // "("
    Walk(term, term[node].first, symbols, pos, places);
    if (arity == 2) {
      ++pos;  // ","
      Walk(term, term[node].second, symbols, pos, places);
    }
    ++pos;  // ")"
  }
}

}  // namespace

TermPlaces PlacesOf(int64_t start, const Term& term, const SymbolTable& symbols) {
  TermPlaces places;
  int64_t pos = start;
  Walk(term, 1, symbols, pos, places);
  places.end = pos;
  return places;
}

bool ForEachNameOfLine(std::string_view text,
                       const std::function<bool(int64_t column, std::string_view name)>& visit) {
  std::size_t pos = 0;
  // Adding to pos, not subtracting from the size, keeps an empty text from wrapping around. In
  // "f(x" the x is passed over; in "f(xs" the xs is visited whole.
  while (pos + 1 < text.size()) {
    if (IsDelimiter(text[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < text.size() && !IsDelimiter(text[end])) ++end;
    if (!visit(static_cast<int64_t>(pos) + 1, text.substr(pos, end - pos))) return false;
    pos = end;
  }
  return true;
}

bool ForEachName(const InputLines& lines,
                 const std::function<bool(int64_t line, int64_t column, std::string_view name)>& visit) {
  for (int64_t i = 0; i < lines.count; ++i) {
    const Str255& line = lines.entries[i];
    // Empty is tested first, as an empty line has no byte 1.
    if (line.Empty() || line.At(1) == '*') continue;
    const bool went_through = ForEachNameOfLine(
        line.View(), [&](int64_t column, std::string_view name) { return visit(i, column, name); });
    if (!went_through) return false;
  }
  return true;
}

std::optional<Place> FirstUse(const InputLines& lines, std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::optional<Place> found;
  ForEachName(lines, [&](int64_t line, int64_t column, std::string_view read) {
    if (read != name) return true;
    found = Place{line, column};
    return false;
  });
  return found;
}

}  // namespace stream2trs
