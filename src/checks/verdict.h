// What a stage of checking found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terms/specification.h"

namespace stream2trs {

struct Verdict {
  // The diagnostic lines the stage would print, in order; none when it passed.
  std::vector<std::string> lines;
  // The input line (counted from 0) of the first equation that failed, when
  // the stage knows one: where the findings look first.
  std::optional<int64_t> failing_line;

  bool Passed() const { return lines.empty(); }
};

// A specification, and the verdict of the checks that have run on it.
struct CheckedSpecification {
  Specification specification;
  Verdict verdict;
};

}  // namespace stream2trs
