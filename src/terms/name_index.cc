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

// A slot holds a symbol index (0 for a free slot) and, so that most probes
// decide without reading the name itself, its length and first two bytes.
struct Slot {
  uint8_t index;
  uint8_t length;
  uint16_t head;
};
std::array<Slot, kSlots> slots{};

uint16_t HeadOf(std::string_view name) {
  const auto byte = [&](std::size_t i) {
    return i < name.size() ? static_cast<uint16_t>(static_cast<unsigned char>(name[i])) : 0;
  };
  return static_cast<uint16_t>(byte(0) | byte(1) << 8);
}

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

void ClearNameIndex() { slots.fill(Slot{}); }

void IndexName(int64_t index) {
  if (index < 1 || index > kMaxSymbols) RangeStop();
  const std::string_view name = Naam[index].View();
  uint32_t slot = HashOf(name) & (kSlots - 1);
  while (slots[slot].index != 0) slot = (slot + 1) & (kSlots - 1);
  slots[slot] = {static_cast<uint8_t>(index), static_cast<uint8_t>(name.size()), HeadOf(name)};
}

int64_t FindName(std::string_view name) {
  const auto length = static_cast<uint8_t>(name.size());  // a name never exceeds 255
  const uint16_t head = HeadOf(name);
  for (uint32_t slot = HashOf(name) & (kSlots - 1); slots[slot].index != 0;
       slot = (slot + 1) & (kSlots - 1)) {
    const Slot& candidate = slots[slot];
    if (candidate.length != length || candidate.head != head) continue;
    if (length <= 2 || Naam[candidate.index].View().substr(2) == name.substr(2)) {
      return candidate.index;
    }
  }
  return 0;
}

}  // namespace stream2trs
