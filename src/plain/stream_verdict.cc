#include "plain/stream_verdict.h"

namespace plain {
namespace {

// Whether `line` is one of the lines stream2trs writes for a rejected
// specification; the name a line holds may be any bytes but a line feed,
// even none.
bool IsVerdictLine(std::string_view line) {
  for (const std::string_view whole : {"syntax error", "type error", "variable in rhs not occurring in lhs",
                                       "variable occurring more than once in lhs"}) {
    if (line == whole) return true;
  }
  for (const std::string_view prefix : {"no equation for symbol ", "too many equations for symbol ",
                                        "wrong equations for symbol ", "wrong rule for "}) {
    if (line.starts_with(prefix)) return true;
  }
  constexpr std::string_view kPrefix = "equations for symbol ";
  constexpr std::string_view kSuffix = " not exhaustive";
  return line.size() >= kPrefix.size() + kSuffix.size() && line.starts_with(kPrefix) && line.ends_with(kSuffix);
}

}  // namespace

std::vector<std::string_view> StreamVerdict(std::string_view input) {
  std::vector<std::string_view> lines;
  while (lines.size() < kMaxVerdictLines && !input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    if (!IsVerdictLine(line)) break;
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace plain
