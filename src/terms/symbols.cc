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

// What the scan of Fillar read at each position of each line: a symbol index
// (0 where no name was started) and the length of its name.
struct Scanned {
  uint8_t symbol;
  uint8_t length;
};
Table<std::array<Scanned, Str255::kCapacity + 1>, 0, kMaxLineIndex> scanned;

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
  // Local copies, so that the scan keeps them in registers.
  const int64_t start = pos;
  if (start < 1) RangeStop();
  const char* chars = line.View().data();
  const int64_t length = line.Length();
  int64_t end = start;
  while (end <= length && !IsDelimiter(chars[end - 1])) ++end;
  pos = end;
  const std::string_view name =
      end > start ? std::string_view(chars + (start - 1), static_cast<std::size_t>(end - start))
                  : std::string_view();
  if (int64_t index = FindName(name); index != 0) return index;
  ++Naamhib;
  Naam[Naamhib] = Str255(name);
  Typ[Naamhib] = kStreamSort;
  Ar[Naamhib] = CountArguments(pos, line);
  IndexName(Naamhib);
  return Naamhib;
}

int64_t ScannedName(int64_t i, int64_t pos, int64_t& end) {
  if (pos < 1 || pos > Str255::kCapacity) return 0;
  const Scanned& name = scanned[i][static_cast<std::size_t>(pos)];
  end = pos + name.length;
  return name.symbol;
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
    auto& found = scanned[i];
    found.fill(Scanned{});
    if (line.Empty() || line.At(1) == '*') continue;
    // The last character never starts a name here; every stored line but a
    // full one ends in the appended blank, so no name is lost.
    int64_t pos = 0;
    while (pos < line.Length() - 1) {
      ++pos;
      if (IsDelimiter(line.At(pos))) continue;
      const int64_t start = pos;
      const int64_t symbol = Leesnaam(pos, line);
      found[static_cast<std::size_t>(start)] = {static_cast<uint8_t>(symbol),
                                                static_cast<uint8_t>(pos - start)};
    }
  }
}

}  // namespace stream2trs
