// The definition check: every user symbol is defined by one equation, or by
// two that split on the data constants 0 and 1 in their first argument.
#pragma once

#include "checks/verdict.h"

namespace stream2trs {

// Examines the user symbols in index order and fails for the first faulty
// one, with one or two lines. Expects the data positions inferred. The
// failing line is the first equation of that symbol that cannot stand: the
// one equation on 0 or 1, the second of a pair, or a third; none for a
// symbol without equations.
Verdict CheckDefinitions(const Specification& specification);

}  // namespace stream2trs
