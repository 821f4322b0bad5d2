// The distinct names of a plain system, each once, numbered in the order
// they were first met. A name is a part of the text that the table is made
// for (the input), which must outlive the table, so a name costs the table
// its place in the text and a slot or two of its index, however often it
// occurs. The index is keyed afresh for each table, so that no input can be
// written to make its names collide.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "plain/block_list.h"
#include "plain/keyed_hash.h"
#include "plain/string_index.h"

namespace plain {

class NameTable {
 public:
  explicit NameTable(std::string_view text = {}) : NameTable(text, HashKey::Random()) {}
  NameTable(std::string_view text, HashKey key);

  // The number of `name`, which is added when it is new. A name that is not
  // empty must be a part of the text.
  uint32_t Intern(std::string_view name);
  std::optional<uint32_t> Find(std::string_view name) const;
  std::string_view Name(uint32_t id) const {
    const Place& place = names_.at(id);
    return text_.substr(place.offset, place.size);
  }
  uint32_t size() const { return static_cast<uint32_t>(names_.size()); }
  // The key of the index, for other indexes of the same names.
  const HashKey& key() const { return index_.key(); }

 private:
  struct Place {
    uint32_t offset;
    uint32_t size;
  };

  // Most names of a system are met again soon (x, xs, hd, :), so each
  // name interned is noted in a small table, in the slot of its length and
  // its first and last bytes, with its length and first 8 bytes, where the
  // next occurrence finds it without the cost of the keyed hash, and a name
  // that differs there is told apart without a look at the text. A name is
  // always checked whole, so names made to share a slot cost that check.
  struct Recent {
    uint32_t id = kNoName;
    uint32_t size = 0;
    uint64_t head = 0;  // the first 8 bytes, or all, little end first
  };
  static constexpr std::size_t kRecentSlots = 1024;
  static constexpr uint32_t kNoName = UINT32_MAX;
  static std::size_t RecentSlot(std::string_view name) {
    if (name.empty()) return 0;
    const auto first = static_cast<unsigned char>(name.front());
    const auto last = static_cast<unsigned char>(name.back());
    return (first * 31u + last * 7u + name.size()) % kRecentSlots;
  }
  static uint64_t HeadOf(std::string_view name) {
    uint64_t head = 0;
    for (std::size_t i = std::min<std::size_t>(name.size(), 8); i-- > 0;) {
      head = (head << 8) | static_cast<unsigned char>(name[i]);
    }
    return head;
  }

  std::string_view text_;
  // Held in blocks, so that growing never copies them.
  BlockList<Place> names_;
  StringIndex index_;
  std::array<Recent, kRecentSlots> recent_{};
};

}  // namespace plain
