// The rewriting system of an accepted specification.
#pragma once

#include "base/line_writer.h"
#include "terms/specification.h"

namespace stream2trs {

// Prints the system of a specification that passed every check: the
// "(VAR" line with every variable of any left-hand side (xs and x always),
// "(RULES", for each equation a rule that observes the head of its
// left-hand side and one that observes its tail, the two rules of ":", and
// ")". In a left-hand side a pattern :(x,xs) is written as its tail xs, and
// the right-hand side then writes x as hd(xs) and xs as tl(xs).
void PrintRewritingSystem(const Specification& specification, LineWriter& out);

}  // namespace stream2trs
