// An index that finds a string's number among distinct strings that its
// owner keeps: it holds only the numbers, and asks the owner for the text
// of a number (`text_of(id)`, passed to each call, so that the index holds
// no pointer into its owner and both may move). Open addressing under a
// keyed hash: each slot holds a number plus one, 0 when free, and never
// more than half of the slots are taken. Nothing is ever listed in the
// order of the slots, so the key changes no result, only the time.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "plain/keyed_hash.h"

namespace plain {

class StringIndex {
 public:
  explicit StringIndex(HashKey key) : key_(key) {}

  template <typename TextOf>
  std::optional<uint32_t> Find(std::string_view text, const TextOf& text_of) const {
    if (slots_.empty()) return std::nullopt;
    const uint32_t held = slots_.at(SlotOf(text, text_of));
    if (held == 0) return std::nullopt;
    return held - 1;
  }

  // The number of `text` when it is in; otherwise adds it as number `id`,
  // whose text `text_of` gives from now on, and returns `id`.
  template <typename TextOf>
  uint32_t FindOrAdd(std::string_view text, uint32_t id, const TextOf& text_of) {
    if ((size_ + 1) * 2 > slots_.size()) Grow(text_of);
    const std::size_t slot = SlotOf(text, text_of);
    if (slots_.at(slot) != 0) return slots_.at(slot) - 1;
    if (id == UINT32_MAX) throw std::length_error("too many strings for an index");
    slots_.at(slot) = id + 1;
    ++size_;
    return id;
  }

  std::size_t size() const { return size_; }
  const HashKey& key() const { return key_; }

 private:
  // The slot that holds `text`, or the free slot where it would go. The
  // mask keeps every slot inside the table.
  template <typename TextOf>
  std::size_t SlotOf(std::string_view text, const TextOf& text_of) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(KeyedHash(key_, text)) & mask;;
         slot = (slot + 1) & mask) {
      const uint32_t held = slots_[slot];
      if (held == 0 || text_of(held - 1) == text) return slot;
    }
  }

  // Moves every number to a table twice the size. The strings are
  // distinct, so each goes to the first free slot from its hash, with no
  // comparison and no look at the other strings.
  template <typename TextOf>
  void Grow(const TextOf& text_of) {
    std::vector<uint32_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (const uint32_t held : old) {
      if (held == 0) continue;
      std::size_t slot = static_cast<std::size_t>(KeyedHash(key_, text_of(held - 1))) & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = held;
    }
  }

  HashKey key_;
  std::vector<uint32_t> slots_;
  std::size_t size_ = 0;
};

}  // namespace plain
