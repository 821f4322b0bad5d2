#include "checks/loader.h"

#include <string>

#include "base/line_output.h"
#include "base/synterr.h"
#include "checks/definitions.h"
#include "checks/patterns.h"
#include "checks/sorts.h"
#include "input/lines.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {
namespace {

// Splits line i of Lines into L[k] and R[k]. The left-hand side starts at
// the first character; the right-hand side at the first non-blank after the
// first "=". A line without a right-hand side sets Synterr.
void LoadEquation(int64_t k, int64_t i) {
  const Str255& line = Lines[i];
  L[k] = LeesLine(i, 1);
  int64_t pos = 1;
  while (pos <= line.Length() && line.At(pos) != '=') ++pos;
  ++pos;  // just after the "=", or past the end when there is none
  while (pos <= line.Length() && line.At(pos) == ' ') ++pos;
  if (pos > line.Length()) {
    Synterr = true;
    return;
  }
  R[k] = LeesLine(i, pos);
}

}  // namespace

void InferArd() {
  for (int64_t f = kFirstUserSymbol; f <= Naamhib; ++f) Ard[f] = 0;
  for (int64_t k = 1; k <= Trshib; ++k) {
    const Term& lhs = L[k];
    int64_t f = lhs[1].Sym;
    if (Ar[f] >= 1 && Typ[lhs[lhs[1].Left].Sym] == kDataSort) Ard[f] = 1;
    if (Ar[f] == 2 && Typ[lhs[lhs[1].Right].Sym] == kDataSort) Ard[f] = 2;
  }
}

void Init() {
  Synterr = false;
  Fillar();
  Trshib = 0;

  for (int64_t i = 0; i <= Lineshib; ++i) {
    const Str255& line = Lines[i];
    if (line.Empty() || line.At(1) == '*') continue;
    ++Trshib;
    LoadEquation(Trshib, i);
  }
  if (Synterr) {
    Drukaf("syntax error");
    return;
  }

  InferArd();

  Chexh();
  if (Synterr) return;

  for (int64_t k = 1; k <= Trshib; ++k) Testtyp(k, 1);
  if (Synterr) {
    Drukaf("type error");
    return;
  }

  for (int64_t k = 1; k <= Trshib; ++k) {
    const Term& lhs = L[k];
    int64_t f = lhs[1].Sym;
    if (Ar[f] >= 1) Ch(k, lhs[1].Left);
    if (Ar[f] == 2) Ch(k, lhs[1].Right);
    if (Synterr) {
      std::string message = "wrong rule for ";
      message += Naam[f].View();
      Drukaf(message);
      return;
    }
  }
}

}  // namespace stream2trs
