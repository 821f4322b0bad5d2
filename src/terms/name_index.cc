#include "terms/name_index.h"

#include <array>

#include "base/fatal.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

// Open addressing over more than twice the table's size, so that a probe
// sequence stays short and always reaches a free slot. The first slot is the
// top byte of a 32-bit hash, hence 256 slots.
constexpr uint32_t kSlots = 256;
static_assert(kSlots > 2 * kMaxSymbols);

// A slot holds a symbol index in its top byte (0 for a free slot) under the
// name's key: its length and first two bytes, which decide most probes
// without reading the name itself, and all of them for the short names that
// specifications use most.
std::array<uint32_t, kSlots> slots{};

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

void ClearNameIndex() { slots.fill(0); }

void IndexName(int64_t index) {
  if (index < 1 || index > kMaxSymbols) RangeStop();
  const std::string_view name = Naam[index].View();
  const uint32_t key = KeyOf(name);
  uint32_t slot = SlotOf(name, key);
  while (slots[slot] != 0) slot = (slot + 1) & (kSlots - 1);
  slots[slot] = static_cast<uint32_t>(index) << 24 | key;
}

int64_t FindName(std::string_view name) {
  const uint32_t key = KeyOf(name);
  for (uint32_t slot = SlotOf(name, key); slots[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
    if ((slots[slot] & 0xffffff) != key) continue;
    const int64_t index = slots[slot] >> 24;
    if (name.size() <= 2 || Naam[index].View().substr(2) == name.substr(2)) return index;
  }
  return 0;
}

}  // namespace stream2trs
