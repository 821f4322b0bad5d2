// The distinct names of a plain system, each once, numbered in the order
// they were first met. A name is a view into text that outlives the table
// (the input), so a name costs the table a view and a slot or two of its
// index, however often it occurs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace plain {

class NameTable {
 public:
  // The number of `name`, which is added when it is new.
  uint32_t Intern(std::string_view name);
  std::optional<uint32_t> Find(std::string_view name) const;
  std::string_view Name(uint32_t id) const { return names_.at(id); }
  uint32_t size() const { return static_cast<uint32_t>(names_.size()); }

 private:
  // Open addressing: each slot holds a name's number plus one, 0 when free;
  // never more than half of the slots are taken.
  std::size_t SlotOf(std::string_view name) const;
  void Grow();

  std::vector<std::string_view> names_;
  std::vector<uint32_t> slots_;
};

}  // namespace plain
