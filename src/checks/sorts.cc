#include "checks/sorts.h"

#include "base/synterr.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

void Testtyp(int64_t equation, int64_t node) {
  const Term& rhs = R[equation];
  int64_t f = rhs[node].Sym;
  if (Ar[f] >= 1) {
    int64_t first = rhs[node].Left;
    char sort = Typ[rhs[first].Sym];
    if (Ard[f] > 0 && sort == kStreamSort) Synterr = true;
    if (Ard[f] == 0 && sort == kDataSort) Synterr = true;
    Testtyp(equation, first);
  }
  if (Ar[f] == 2) {
    int64_t second = rhs[node].Right;
    char sort = Typ[rhs[second].Sym];
    if (Ard[f] == 2 && sort == kStreamSort) Synterr = true;
    if ((Ard[f] == 0 || Ard[f] == 1) && sort == kDataSort) Synterr = true;
    Testtyp(equation, second);
  }
}

}  // namespace stream2trs
