#include "output/convert.h"

#include <string>

#include "base/line_output.h"
#include "base/synterr.h"
#include "checks/loader.h"
#include "checks/variables.h"
#include "terms/symbols.h"
#include "terms/term.h"
#include "terms/writer.h"

namespace stream2trs {
namespace {

// "(VAR" and every variable of any left-hand side, streams first; xs and x
// are always there, since the two rules of ":" use them.
void PrintHeader(SeenVariables& seen, bool& repeated) {
  seen.Fill(false);
  seen[kXs] = true;
  seen[kX] = true;
  for (int64_t i = 1; i <= Trshib; ++i) Fv(i, 1, seen, repeated);
  Str255 header("(VAR");
  for (int64_t v = 1; v <= kLastVariable; ++v) {
    if (!seen[v]) continue;
    header.Append(' ');
    header.Append(PredefinedName(v));
  }
  header.Append(')');
  Drukaf(header.View());
}

// The text of one argument of a left-hand-side root. A pattern :(x,xs) is
// written as its tail, which is marked in `tails`; anything else by the name
// of its symbol alone.
void AppendArgument(const Term& lhs, int64_t node, Str255& text, SeenVariables& tails) {
  const Node& argument = lhs[node];
  if (argument.Sym == kCons) {
    int64_t tail = lhs[argument.Right].Sym;
    text.Append(Naam[tail].View());
    tails[tail] = true;
  } else {
    text.Append(Naam[argument.Sym].View());
  }
}

// While one equation's rules are written, the head and tail of each
// pattern :(x,xs) print as hd(xs) and tl(xs).
void SetObservationNames(const SeenVariables& tails) {
  for (int64_t j = kXs; j <= kLastStreamVariable; ++j) {
    if (!tails[j]) continue;
    std::string stream(Naam[j].View());
    Naam[j + kDataOfStream] = Str255("hd(" + stream + ")");
    Naam[j] = Str255("tl(" + stream + ")");
  }
}

void RestoreVariableNames() {
  for (int64_t v = 1; v <= kLastVariable; ++v) Naam[v] = Str255(PredefinedName(v));
}

void PrintRules(int64_t i, SeenVariables& tails) {
  const Term& lhs = L[i];
  int64_t root = lhs[1].Sym;
  Str255 work = Naam[root];
  tails.Fill(false);
  if (Ar[root] >= 1) {
    work.Append('(');
    AppendArgument(lhs, lhs[1].Left, work, tails);
    if (Ar[root] == 2) {
      work.Append(',');
      AppendArgument(lhs, lhs[1].Right, work, tails);
    }
    work.Append(')');
  }

  SetObservationNames(tails);
  // Kept from one equation to the next, so the lines reuse their storage.
  static std::string head_rule;
  static std::string tail_rule;
  head_rule.assign("hd(").append(work.View()).append(") -> ");
  tail_rule.assign("tl(").append(work.View()).append(") -> ");
  const Term& rhs = R[i];
  if (rhs[1].Sym == kCons) {
    AppendTerm(rhs, rhs[1].Left, head_rule);
    AppendTerm(rhs, rhs[1].Right, tail_rule);
  } else {
    head_rule.append("hd(");
    const std::size_t whole = head_rule.size();
    AppendTerm(rhs, 1, head_rule);
    tail_rule.append("tl(").append(head_rule, whole);
    head_rule.push_back(')');
    tail_rule.push_back(')');
  }
  Drukaf(head_rule);
  Drukaf(tail_rule);
  RestoreVariableNames();
}

}  // namespace

void Main() {
  SeenVariables seen;
  bool repeated = false;

  Init();
  if (!Synterr) Checkvar(seen, repeated);
  if (Synterr) return;

  PrintHeader(seen, repeated);
  Drukaf("(RULES");
  const int64_t equations = Trshib;
  for (int64_t i = 1; i <= equations; ++i) PrintRules(i, seen);
  Drukaf("hd(:(x,xs)) -> x");
  Drukaf("tl(:(x,xs)) -> xs");
  Drukaf(")");
}

}  // namespace stream2trs
