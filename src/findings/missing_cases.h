// The data arguments for which a symbol has no equation: the terms of the
// symbol that no left-hand side matches, so that no rule observes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stream2trs {

// At most two arguments, as the language has.
inline constexpr int64_t kMaxCaseArity = 2;

// An argument of a case: the symbol kZero or kOne, or any value.
inline constexpr int64_t kAnyValue = 0;

// The arguments of one left-hand side, by symbol index (entry p - 1 for
// argument p): kZero and kOne match only themselves, any other symbol every
// value, as a variable or pattern does in the printed rules.
using CaseArguments = std::array<int64_t, kMaxCaseArity>;

// A case no equation covers, as general as it can be written: each argument
// kZero, kOne or kAnyValue. `equation` (an index into the left-hand sides
// given) and `position` (1 or 2) are the argument that shows the case: a
// constant where the case has the other constant or any value, in a
// left-hand side whose other constants the case has too or takes any value
// at; of those, the last position, in the first left-hand side. Position 0
// when there is none.
struct MissingCase {
  CaseArguments values{};
  std::size_t equation = 0;
  int64_t position = 0;
};

// The cases that the left-hand sides `lhs` of one symbol of `arity`
// arguments (0 to kMaxCaseArity) leave uncovered, over the values 0 and 1
// of every argument that some left-hand side holds a constant in, in the
// order of those values; none when `lhs` is empty or covers every case.
std::vector<MissingCase> MissingCases(const std::vector<CaseArguments>& lhs, int64_t arity);

}  // namespace stream2trs
