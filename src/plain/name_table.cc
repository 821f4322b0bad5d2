/*
 * Gives each distinct name a number. Intern looks first among the recent names and asks the keyed
 * index only when that misses, while Find goes straight to the index. Both hand the index a
 * function that turns a number back into its name.
 */
#include "plain/name_table.h"

#include <functional>
#include <stdexcept>

namespace plain {

NameTable::NameTable(std::string_view text, HashKey key) : text_(text), index_(key) {
  if (text.size() > UINT32_MAX) throw std::length_error("a text too large for a name table");
}

uint32_t NameTable::Intern(std::string_view name) {
  Recent& recent = recent_.at(RecentSlot(name));
  const uint64_t head = HeadOf(name);
  // Up to 8 bytes, the same size and head mean the same name; a longer one may differ further on.
  if (recent.id != kNoName && recent.size == name.size() && recent.head == head &&
      (name.size() <= 8 || Name(recent.id) == name)) {
    return recent.id;
  }
  Place place{0, 0};
  if (!name.empty()) {
    // Compared as std::less does, which orders any two pointers.
    const std::less_equal<const char*> not_after;
    if (!not_after(text_.data(), name.data()) || !not_after(name.data() + name.size(), text_.data() + text_.size())) {
      throw std::logic_error("a name outside the text of its table");
    }
    place = {static_cast<uint32_t>(name.data() - text_.data()), static_cast<uint32_t>(name.size())};
  }
  const uint32_t id = index_.FindOrAdd(name, size(), [this](uint32_t known) { return Name(known); });
  // The index was offered size() as the next number, so getting it back marks a new name.
  if (id == names_.size()) names_.push_back(place);
  recent = {id, static_cast<uint32_t>(name.size()), head};
  return id;
}

std::optional<uint32_t> NameTable::Find(std::string_view name) const {
  return index_.Find(name, [this](uint32_t id) { return Name(id); });
}

}  // namespace plain
