#include "stored_lines.h"

#include "base/synterr.h"
#include "input/lines.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

Str255 Stored(std::string_view text) {
  Str255 line(text);
  line.Append(' ');
  return line;
}

void StoreLines(const std::vector<std::string>& texts) {
  Lineshib = static_cast<int64_t>(texts.size()) - 1;
  for (int64_t i = 0; i <= Lineshib; ++i) Lines[i] = Stored(texts[static_cast<std::size_t>(i)]);
  Lines[Lineshib + 1] = Stored("*");
}

void ScanLines(const std::vector<std::string>& texts) {
  StoreLines(texts);
  Synterr = false;
  Fillar();
}

void LoadLeftSides(const std::vector<std::string>& texts) {
  ScanLines(texts);
  Trshib = 0;
  for (int64_t i = 0; i <= Lineshib; ++i) {
    ++Trshib;
    L[Trshib] = Lees(Lines[i], 1);
  }
}

int64_t IndexOf(std::string_view name) {
  for (int64_t s = 1; s <= Naamhib; ++s) {
    if (Naam[s].View() == name) return s;
  }
  return 0;
}

}  // namespace stream2trs
