/*
 * Cuts names out of a line and turns them into symbols. ReadName asks the table first and counts
 * an argument list only for an unknown name, so a known symbol keeps its arity whatever follows
 * it. ScannedLine keeps such results by start position.
 */
#include "terms/name_reader.h"

#include <string_view>

#include "base/fatal.h"

namespace stream2trs {
namespace {

struct ArgumentCount {
  int64_t count;
  bool cut_short;  // the line ended before the matching ")"
};

// The arity of a new name whose argument list, if any, starts at `pos`.
ArgumentCount CountArguments(const Str255& line, int64_t pos) {
  if (pos > line.Length() || line.At(pos) != '(') return {0, false};
  int64_t depth = 1;
  // Starting at 1 counts the argument before the first comma: "(x,g(y,z))" gives 2, as the inner
  // comma is at depth 2, and "()" gives 1.
  int64_t count = 1;
  while (depth > 0) {
    ++pos;
    if (pos > line.Length()) return {count, true};
    const char c = line.At(pos);
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 1) {
      ++count;
    }
  }
  return {count, false};
}

}  // namespace

NameRead ReadName(const Str255& line, int64_t start, SymbolTable& symbols) {
  if (start < 1) RangeStop();
  const std::string_view text = line.View();
  const auto length = static_cast<int64_t>(text.size());
  int64_t end = start;
  while (end <= length && !IsDelimiter(text[static_cast<std::size_t>(end - 1)])) ++end;
  // The empty name is made apart because `start` may lie so far past the end that substr would
  // throw.
  const std::string_view name =
      end > start ? text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start))
                  : std::string_view();
  if (const int64_t known = symbols.Find(name); known != 0) return {known, end, false};
  const ArgumentCount arguments = CountArguments(line, end);
  return {symbols.Add(name, arguments.count), end, arguments.cut_short};
}

void ScannedLine::Record(int64_t start, const NameRead& name) {
  if (start < 1 || start > Str255::kCapacity) RangeStop();
  found_[static_cast<std::size_t>(start)] = {static_cast<uint8_t>(name.symbol),
                                             static_cast<uint8_t>(name.end - start)};
}

std::optional<NameRead> ScannedLine::At(int64_t pos) const {
  if (pos < 1 || pos > Str255::kCapacity) return std::nullopt;
  const Found& found = found_[static_cast<std::size_t>(pos)];
  // The symbol decides, not the length: a recorded empty name has length 0.
  if (found.symbol == 0) return std::nullopt;
  return NameRead{found.symbol, pos + found.length, false};
}

}  // namespace stream2trs
