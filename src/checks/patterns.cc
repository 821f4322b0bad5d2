#include "checks/patterns.h"

#include "base/synterr.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

void Ch(int64_t equation, int64_t node) {
  const Term& lhs = L[equation];
  int64_t s = lhs[node].Sym;
  if (s >= kFirstUserSymbol) Synterr = true;
  if (s == kCons) {
    int64_t tail = lhs[lhs[node].Right].Sym;
    int64_t head = lhs[lhs[node].Left].Sym;
    if (tail > kLastStreamVariable) Synterr = true;
    if (head - tail != kDataOfStream) Synterr = true;
  }
}

}  // namespace stream2trs
