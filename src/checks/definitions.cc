#include "checks/definitions.h"

#include <string>

#include "base/line_output.h"
#include "base/synterr.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {
namespace {

int64_t FirstArgumentSymbol(int64_t equation) {
  const Term& lhs = L[equation];
  return lhs[lhs[1].Left].Sym;
}

bool SplitsOnZeroAndOne(int64_t a, int64_t b) {
  return (a == kZero && b == kOne) || (a == kOne && b == kZero);
}

void Report(std::string_view before, const Str255& name, std::string_view after = "") {
  std::string line(before);
  line += name.View();
  line += after;
  Drukaf(line);
}

}  // namespace

void Chexh() {
  for (int64_t f = kFirstUserSymbol; f <= Naamhib; ++f) {
    if (Synterr) return;
    const Str255& name = Naam[f];

    int64_t first = 0;
    int64_t second = 0;
    for (int64_t k = 1; k <= Trshib; ++k) {
      if (L[k][1].Sym != f) continue;
      if (first == 0) {
        first = k;
      } else if (second == 0) {
        second = k;
      } else {
        Synterr = true;
      }
    }

    if (Synterr) Report("too many equations for symbol ", name);
    if (first == 0) {
      Synterr = true;
      Report("no equation for symbol ", name);
    }
    if (second != 0) {
      if (Ard[f] == 0) {
        Synterr = true;
        Report("too many equations for symbol ", name);
      } else if (!SplitsOnZeroAndOne(FirstArgumentSymbol(first), FirstArgumentSymbol(second))) {
        Synterr = true;
        Report("wrong equations for symbol ", name);
      }
    }
    if (first != 0 && second == 0 && Ar[f] >= 1) {
      int64_t a = FirstArgumentSymbol(first);
      if (a == kZero || a == kOne) {
        Synterr = true;
        Report("equations for symbol ", name, " not exhaustive");
      }
    }
  }
}

}  // namespace stream2trs
