#include "terms/name_index.h"

#include <array>

#include "base/fatal.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

// Open addressing over a power of two more than twice the table's size, so
// a probe sequence stays short and always reaches a free slot.
constexpr uint32_t kSlots = 256;
static_assert(kSlots > 2 * kMaxSymbols && (kSlots & (kSlots - 1)) == 0);

std::array<uint8_t, kSlots> slots{};  // a symbol index, or 0 for a free slot

// FNV-1a over the bytes of the name.
uint32_t HashOf(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

void ClearNameIndex() { slots.fill(0); }

void IndexName(int64_t index) {
  if (index < 1 || index > kMaxSymbols) RangeStop();
  uint32_t slot = HashOf(Naam[index].View()) & (kSlots - 1);
  while (slots[slot] != 0) slot = (slot + 1) & (kSlots - 1);
  slots[slot] = static_cast<uint8_t>(index);
}

int64_t FindName(std::string_view name) {
  for (uint32_t slot = HashOf(name) & (kSlots - 1); slots[slot] != 0;
       slot = (slot + 1) & (kSlots - 1)) {
    const int64_t index = slots[slot];
    if (Naam[index].View() == name) return index;
  }
  return 0;
}

}  // namespace stream2trs
