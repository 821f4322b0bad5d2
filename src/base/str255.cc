#include "base/str255.h"

#include "base/fatal.h"

namespace stream2trs {

char Str255::At(int64_t pos) const {
  if (pos < 1 || pos > length_) RangeStop();
  return chars_[static_cast<std::size_t>(pos - 1)];
}

void Str255::Append(char c) {
  if (length_ < kCapacity) chars_[static_cast<std::size_t>(length_++)] = c;
}

void Str255::Append(std::string_view text) {
  for (char c : text) {
    if (length_ == kCapacity) return;
    chars_[static_cast<std::size_t>(length_++)] = c;
  }
}

}  // namespace stream2trs
