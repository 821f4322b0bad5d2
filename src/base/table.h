// A fixed table indexed Low..High. Every access is checked, in every build:
// an index outside the bounds is the range stop, never a stray read or write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/fatal.h"

namespace stream2trs {

template <typename T, int64_t Low, int64_t High>
class Table {
  static_assert(Low <= High);

 public:
  static constexpr int64_t kLow = Low;
  static constexpr int64_t kHigh = High;

  T& operator[](int64_t index) { return items_[Offset(index)]; }
  const T& operator[](int64_t index) const { return items_[Offset(index)]; }

  // Sets every entry to `value`.
  void Fill(const T& value) { items_.fill(value); }

 private:
  static std::size_t Offset(int64_t index) {
    if (index < Low || index > High) RangeStop();
    return static_cast<std::size_t>(index - Low);
  }

  std::array<T, static_cast<std::size_t>(High - Low + 1)> items_{};
};

}  // namespace stream2trs
