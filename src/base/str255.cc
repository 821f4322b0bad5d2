#include "base/str255.h"

#include <cstring>

#include "base/fatal.h"

namespace stream2trs {

void Str255::Append(char c) {
  if (length_ < kCapacity) chars_[static_cast<std::size_t>(length_++)] = c;
}

void Str255::Append(std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(kCapacity - length_);
  const std::size_t taken = text.size() < room ? text.size() : room;
  if (taken == 0) return;  // an empty view may hold no pointer at all
  std::memcpy(chars_.data() + length_, text.data(), taken);
  length_ += static_cast<int64_t>(taken);
}

}  // namespace stream2trs
