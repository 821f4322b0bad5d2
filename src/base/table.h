// A fixed table indexed Low..High. Every access is checked, in every build:
// an index outside the bounds is the range stop, never a stray read or write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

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

// A fixed table indexed Low..High, like Table, that holds only the entries
// it has been given: making one touches no memory but its count and the
// entry that an unset index reads as, and a copy copies only the entries
// given, so that a large table of which a run uses a few entries costs only
// those. An index outside the bounds is the range stop. An entry within the
// bounds that the table has not been given reads as T(); writing one gives
// the table every entry up to it, the ones between made as T().
template <typename T, int64_t Low, int64_t High>
class GrowingTable {
  static_assert(Low <= High);
  static_assert(std::is_trivially_destructible_v<T>, "entries are never destroyed one by one");

 public:
  static constexpr int64_t kLow = Low;
  static constexpr int64_t kHigh = High;

  GrowingTable() : used_(0), unset_(), none_() {}
  GrowingTable(const GrowingTable& other) : used_(0), unset_(), none_() { CopyFrom(other); }
  GrowingTable& operator=(const GrowingTable& other) {
    if (this != &other) {
      used_ = 0;
      CopyFrom(other);
    }
    return *this;
  }

  const T& operator[](int64_t index) const {
    const std::size_t offset = Offset(index);
    return offset < used_ ? items_[offset] : unset_;
  }
  T& operator[](int64_t index) {
    const std::size_t offset = Offset(index);
    while (used_ <= offset) new (&items_[used_++]) T();
    return items_[offset];
  }

 private:
  static constexpr std::size_t kSize = static_cast<std::size_t>(High - Low + 1);

  static std::size_t Offset(int64_t index) {
    if (index < Low || index > High) RangeStop();
    return static_cast<std::size_t>(index - Low);
  }
  void CopyFrom(const GrowingTable& other) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (other.used_ != 0) std::memcpy(items_, other.items_, other.used_ * sizeof(T));
      used_ = other.used_;
    } else {
      for (; used_ < other.used_; ++used_) new (&items_[used_]) T(other.items_[used_]);
    }
  }

  std::size_t used_;  // entries 0..used_-1 of items_ are made
  T unset_;           // what an entry not given reads as
  union {
    char none_;       // what a new table holds: no entry at all
    T items_[kSize];  // entry Low + k at k
  };
};

}  // namespace stream2trs
