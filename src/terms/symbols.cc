#include "terms/symbols.h"

#include <iterator>

#include "base/fatal.h"
#include "base/synterr.h"
#include "input/lines.h"
#include "terms/name_index.h"

namespace stream2trs {

SymbolNames Naam;
Table<int64_t, 1, kMaxSymbols> Ar;
Table<int64_t, 1, kMaxSymbols> Ard;
Table<char, 1, kMaxSymbols> Typ;
int64_t Naamhib = 0;

namespace {

struct Predefined {
  std::string_view name;
  char sort;
};

// In index order, from 1.
constexpr Predefined kPredefined[] = {
    {"xs", kStreamSort}, {"ys", kStreamSort}, {"zs", kStreamSort},
    {"x", kDataSort},    {"y", kDataSort},    {"z", kDataSort},
    {"0", kDataSort},    {"1", kDataSort},    {":", kStreamSort},
};
static_assert(std::size(kPredefined) == kCons);

// The arity of a new name whose argument list, if any, starts at `pos`:
// one more than the commas at nesting depth 1 before the matching ")".
// The scan stops at the end of the line, which then sets Synterr.
int64_t CountArguments(int64_t pos, const Str255& line) {
  if (pos > line.Length() || line.At(pos) != '(') return 0;
  int64_t depth = 1;
  int64_t count = 1;
  while (depth > 0) {
    ++pos;
    if (pos > line.Length()) {
      Synterr = true;
      break;
    }
    char c = line.At(pos);
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 1) {
      ++count;
    }
  }
  return count;
}

}  // namespace

std::string_view PredefinedName(int64_t index) {
  if (index < 1 || index > kCons) RangeStop();
  return kPredefined[index - 1].name;
}

int64_t Leesnaam(int64_t& pos, const Str255& line) {
  if (pos < 1) RangeStop();
  const std::string_view text = line.View();
  const int64_t start = pos;
  while (pos <= line.Length() && !IsDelimiter(text[static_cast<std::size_t>(pos - 1)])) ++pos;
  const std::string_view name =
      pos > start ? text.substr(static_cast<std::size_t>(start - 1),
                                static_cast<std::size_t>(pos - start))
                  : std::string_view();
  if (int64_t index = FindName(name); index != 0) return index;
  ++Naamhib;
  Naam[Naamhib] = Str255(name);
  Typ[Naamhib] = kStreamSort;
  Ar[Naamhib] = CountArguments(pos, line);
  IndexName(Naamhib);
  return Naamhib;
}

void Fillar() {
  Ar.Fill(0);
  Typ.Fill(kUnusedSort);
  ClearNameIndex();
  int64_t index = 0;
  for (const Predefined& symbol : kPredefined) {
    ++index;
    Naam[index] = Str255(symbol.name);
    Typ[index] = symbol.sort;
    IndexName(index);
  }
  Ar[kCons] = 2;
  Ard[kCons] = 1;
  Naamhib = kCons;

  for (int64_t i = 0; i <= Lineshib; ++i) {
    const Str255& line = Lines[i];
    if (line.Empty() || line.At(1) == '*') continue;
    // The last character never starts a name here; every stored line but a
    // full one ends in the appended blank, so no name is lost.
    int64_t pos = 0;
    while (pos < line.Length() - 1) {
      ++pos;
      if (!IsDelimiter(line.At(pos))) Leesnaam(pos, line);
    }
  }
}

}  // namespace stream2trs
