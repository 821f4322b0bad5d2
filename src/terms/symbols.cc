#include "terms/symbols.h"

#include <iterator>

#include "base/fatal.h"

namespace stream2trs {
namespace {

// Held as characters rather than views, so that the table needs no
// relocation and lies in read-only storage.
struct Predefined {
  char name[3];
  char sort;
};

// In index order, from 1.
constexpr Predefined kPredefined[] = {
    {"xs", kStreamSort}, {"ys", kStreamSort}, {"zs", kStreamSort},
    {"x", kDataSort},    {"y", kDataSort},    {"z", kDataSort},
    {"0", kDataSort},    {"1", kDataSort},    {":", kStreamSort},
};
static_assert(std::size(kPredefined) == kCons);

}  // namespace

std::string_view PredefinedName(int64_t index) {
  if (index < 1 || index > kCons) RangeStop();
  return kPredefined[index - 1].name;
}

SymbolTable::SymbolTable() {
  sorts_.Fill(kUnusedSort);
  for (const Predefined& symbol : kPredefined) {
    ++count_;
    names_[count_] = Str255(symbol.name);
    sorts_[count_] = symbol.sort;
    index_.Add(count_, names_[count_].View());
  }
  arities_[kCons] = 2;
  data_positions_[kCons] = 1;  // a data head, a stream tail
}

int64_t SymbolTable::Add(std::string_view name, int64_t arity) {
  if (count_ == kMaxSymbols) {  // a 92nd name of the user's own
    if (!go_on_when_full_) CapacityStop(Capacity::kNames);
    if (!name_too_many_) name_too_many_ = Str255(name);
    return count_;
  }
  ++count_;
  names_[count_] = Str255(name);
  sorts_[count_] = kStreamSort;
  arities_[count_] = arity;
  index_.Add(count_, names_[count_].View());
  return count_;
}

}  // namespace stream2trs
