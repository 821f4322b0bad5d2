#include "terms/name_index.h"

#include "base/fatal.h"

namespace stream2trs {
namespace {

uint32_t KeyOf(std::string_view name) {
  const auto byte = [&](std::size_t i) {
    return i < name.size() ? static_cast<uint32_t>(static_cast<unsigned char>(name[i])) : 0u;
  };
  return static_cast<uint32_t>(name.size()) | byte(0) << 8 | byte(1) << 16;
}

// The first slot to probe: the key, and the bytes after the first two,
// mixed into the top bits of a multiplication.
uint32_t SlotOf(std::string_view name, uint32_t key) {
  uint32_t hash = key;
  for (std::size_t i = 2; i < name.size(); ++i) {
    hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
  }
  return (hash * 2654435761u) >> 24;
}

}  // namespace

void NameIndex::Add(int64_t index, std::string_view name) {
  if (index < 1 || index > kMaxSymbols) RangeStop();
  const uint32_t key = KeyOf(name);
  uint32_t slot = SlotOf(name, key);
  while (slots_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
  slots_[slot] = static_cast<uint32_t>(index) << 24 | key;
}

int64_t NameIndex::Find(std::string_view name, const SymbolNames& names) const {
  const uint32_t key = KeyOf(name);
  for (uint32_t slot = SlotOf(name, key); slots_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
    if ((slots_[slot] & 0xffffff) != key) continue;
    const int64_t index = slots_[slot] >> 24;
    if (name.size() <= 2 || names[index].View().substr(2) == name.substr(2)) return index;
  }
  return 0;
}

}  // namespace stream2trs
