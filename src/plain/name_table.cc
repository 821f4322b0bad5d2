#include "plain/name_table.h"

#include <stdexcept>

namespace plain {
namespace {

uint64_t HashOf(std::string_view name) {
  uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  return hash;
}

}  // namespace

// The slot that holds `name`, or the free slot where it would go.
std::size_t NameTable::SlotOf(std::string_view name) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = HashOf(name) & mask;; slot = (slot + 1) & mask) {
    const uint32_t held = slots_[slot];
    if (held == 0 || names_[held - 1] == name) return slot;
  }
}

void NameTable::Grow() {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
  for (const uint32_t held : old) {
    if (held != 0) slots_[SlotOf(names_[held - 1])] = held;
  }
}

uint32_t NameTable::Intern(std::string_view name) {
  if ((names_.size() + 1) * 2 > slots_.size()) Grow();
  const std::size_t slot = SlotOf(name);
  if (slots_[slot] != 0) return slots_[slot] - 1;
  // A number and its plus one both fit, with room to spare: the input is
  // far smaller than 4 GiB.
  if (names_.size() >= UINT32_MAX - 1) throw std::length_error("too many names");
  names_.push_back(name);
  slots_[slot] = static_cast<uint32_t>(names_.size());
  return slots_[slot] - 1;
}

std::optional<uint32_t> NameTable::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const uint32_t held = slots_[SlotOf(name)];
  if (held == 0) return std::nullopt;
  return held - 1;
}

}  // namespace plain
