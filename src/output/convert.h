// The conversion of one specification into a term rewriting system.
#pragma once

namespace stream2trs {

// Loads and checks the specification in the input line table. When every
// check passes, prints the rewriting system: the "(VAR" line, "(RULES", a
// head rule and a tail rule for every equation, the two rules of ":", and
// ")". Otherwise the failing check has printed its lines and nothing more is
// printed.
void Main();

}  // namespace stream2trs
