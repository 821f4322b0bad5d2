/*
 * Enters a name at the first free slot from its hash on, wrapping round, where the probe of Find
 * meets it.
 */
#include "terms/name_index.h"

#include "base/fatal.h"

namespace stream2trs {

void NameIndex::Add(int64_t index, std::string_view name) {
  if (index < 1 || index > kMaxSymbols) RangeStop();
  const uint32_t key = KeyOf(name);
  uint32_t slot = SlotOf(name, key);
  while (slots_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
  slots_[slot] = static_cast<uint32_t>(index) << 24 | key;
}

}  // namespace stream2trs
