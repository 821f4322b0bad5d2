/*
 * Compares the first line of the input, without its line feed, with known whole lines, beginnings
 * and one pair of beginning and ending. The result is a view into the input.
 */
#include "trs2ari/stream_verdict.h"

namespace trs2ari {

std::optional<std::string_view> StreamVerdict(std::string_view input) {
  const std::string_view line = input.substr(0, input.find('\n'));
  for (const std::string_view whole : {"syntax error", "type error", "variable in rhs not occurring in lhs",
                                       "variable occurring more than once in lhs"}) {
    if (line == whole) return line;
  }
  for (const std::string_view prefix : {"no equation for symbol ", "too many equations for symbol ",
                                        "wrong equations for symbol ", "wrong rule for "}) {
    if (line.starts_with(prefix)) return line;
  }
  constexpr std::string_view kPrefix = "equations for symbol ";
  constexpr std::string_view kSuffix = " not exhaustive";
  // Without the length check, "equations for symbol not exhaustive" would match, its one blank
  // serving both ends.
  if (line.size() >= kPrefix.size() + kSuffix.size() && line.starts_with(kPrefix) && line.ends_with(kSuffix)) {
    return line;
  }
  return std::nullopt;
}

}  // namespace trs2ari
