// An index over the names of the symbol table, so that finding a name does
// not compare it with every entry in use. The table gives it every entry as
// the entry is filled.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/limits.h"
#include "base/str255.h"
#include "base/table.h"

namespace stream2trs {

using SymbolNames = GrowingTable<Str255, 1, kMaxSymbols>;

class NameIndex {
 public:
  // Adds entry `index` (1..kMaxSymbols), under `name`.
  void Add(int64_t index, std::string_view name);

  // The index of the entry of `names` that holds `name`, or 0 when no indexed
  // entry does. Names are never stored twice, so this is the first equal
  // entry, the one a search from index 1 upwards finds.
  // Defined here: every name the parser reads goes through it.
  int64_t Find(std::string_view name, const SymbolNames& names) const {
    const uint32_t key = KeyOf(name);
    for (uint32_t slot = SlotOf(name, key); slots_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
      if ((slots_[slot] & 0xffffff) != key) continue;
      const int64_t index = slots_[slot] >> 24;
      if (name.size() <= 2 || names[index].View().substr(2) == name.substr(2)) return index;
    }
    return 0;
  }

 private:
  // Open addressing over more than twice the table's size, so that a probe
  // sequence stays short and always reaches a free slot. The first slot is
  // the top byte of a 32-bit hash, hence 256 slots.
  static constexpr uint32_t kSlots = 256;
  static_assert(kSlots > 2 * kMaxSymbols);

  // A slot holds a symbol index in its top byte (0 for a free slot) under
  // the name's key: its length and first two bytes, which decide most probes
  // without reading the name itself, and all of them for the short names
  // that specifications use most.
  std::array<uint32_t, kSlots> slots_{};

  // A name's key: its length and first two bytes.
  static uint32_t KeyOf(std::string_view name) {
    const auto byte = [&](std::size_t i) {
      return i < name.size() ? static_cast<uint32_t>(static_cast<unsigned char>(name[i])) : 0u;
    };
    return static_cast<uint32_t>(name.size()) | byte(0) << 8 | byte(1) << 16;
  }

  // The first slot to probe: the key, and the bytes after the first two,
  // mixed into the top bits of a multiplication.
  static uint32_t SlotOf(std::string_view name, uint32_t key) {
    uint32_t hash = key;
    for (std::size_t i = 2; i < name.size(); ++i) {
      hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
    }
    return (hash * 2654435761u) >> 24;
  }
};

}  // namespace stream2trs
