// A text of at most 255 bytes with 1-based positions. Any byte value is an
// ordinary character. A stored value never grows past 255 bytes: an append
// that would make it longer keeps the first 255 and drops the rest.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/fatal.h"
#include "base/limits.h"

namespace stream2trs {

class Str255 {
 public:
  static constexpr int64_t kCapacity = kMaxLineBytes;

  // A new text is empty; its unused bytes are never written or read, so
  // that making or copying one costs only what it holds.
  Str255() : length_(0) {}
  explicit Str255(std::string_view text) : length_(0) { Append(text); }
  Str255(const Str255& other) : length_(other.length_) { CopyChars(other); }
  Str255& operator=(const Str255& other) {
    if (this != &other) {
      length_ = other.length_;
      CopyChars(other);
    }
    return *this;
  }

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
  void CopyChars(const Str255& other) {
    std::memcpy(chars_.data(), other.chars_.data(), static_cast<std::size_t>(length_));
  }

  std::array<char, kCapacity> chars_;  // 1..length_ in use
  int64_t length_;
};

}  // namespace stream2trs
