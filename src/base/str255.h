// A text of at most 255 bytes with 1-based positions. Any byte value is an
// ordinary character. A stored value never grows past 255 bytes: an append
// that would make it longer keeps the first 255 and drops the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/fatal.h"

namespace stream2trs {

class Str255 {
 public:
  static constexpr int64_t kCapacity = 255;

  Str255() = default;
  explicit Str255(std::string_view text) { Append(text); }

  int64_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }

  // The character at `pos`; a position outside 1..Length() is the range stop.
  char At(int64_t pos) const {
    if (pos < 1 || pos > length_) RangeStop();
    return chars_[static_cast<std::size_t>(pos - 1)];
  }

  // Makes the text empty.
  void Clear() { length_ = 0; }

  void Append(char c);
  void Append(std::string_view text);

  std::string_view View() const {
    return std::string_view(chars_.data(), static_cast<std::size_t>(length_));
  }

  friend bool operator==(const Str255& a, const Str255& b) { return a.View() == b.View(); }

 private:
  std::array<char, kCapacity> chars_{};
  int64_t length_ = 0;
};

}  // namespace stream2trs
