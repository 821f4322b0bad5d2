#include "checks/variables.h"

#include "base/line_output.h"
#include "base/synterr.h"
#include "terms/term.h"
#include "terms/writer.h"

namespace stream2trs {

void Fv(int64_t equation, int64_t node, SeenVariables& seen, bool& repeated) {
  const Node& n = L[equation][node];
  int64_t s = n.Sym;
  if (s <= kLastVariable) {
    if (seen[s]) {
      repeated = true;
    } else {
      seen[s] = true;
    }
  }
  if (Ar[s] >= 1) Fv(equation, n.Left, seen, repeated);
  if (Ar[s] == 2) Fv(equation, n.Right, seen, repeated);
}

void Checkvar(SeenVariables& seen, bool& repeated) {
  repeated = false;
  for (int64_t i = 1; i <= Trshib; ++i) {
    seen.Fill(false);
    Fv(i, 1, seen, repeated);
    // The parser numbers a term's nodes 1..n in preorder without gaps, so
    // the right-hand side is exactly nodes 1 to its size.
    const Term& rhs = R[i];
    int64_t n = Size(rhs, 1);
    for (int64_t j = 1; j <= n; ++j) {
      int64_t s = rhs[j].Sym;
      if (s >= 1 && s <= kLastVariable && !seen[s]) Synterr = true;
    }
  }
  if (Synterr) Drukaf("variable in rhs not occurring in lhs");
  if (repeated) {
    Synterr = true;
    Drukaf("variable occurring more than once in lhs");
  }
}

}  // namespace stream2trs
