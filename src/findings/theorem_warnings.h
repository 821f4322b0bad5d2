// The warnings of what puts a specification outside the result that makes
// termination of its printed rules show it well-defined: that result holds
// for orthogonal rules over the two sorts as the language means them, with
// a case for every value of every data argument. Each such warning is
// followed by the note kOutsideTheResult at the same place, by which a
// reader of the findings knows it.
#pragma once

#include <string_view>
#include <vector>

#include "checks/verdict.h"
#include "findings/finding.h"
#include "input/input_lines.h"

namespace stream2trs {

inline constexpr std::string_view kOutsideTheResult =
    "so a proof that the printed rules terminate does not show that the specification is well-defined";

// The warnings of one equation, each followed by its notes: on its
// left-hand side (its root, a function named hd or tl, the sorts of its
// arguments, the cases of its symbol that no equation has), and on its
// right-hand side (its root of the other sort than the left-hand side's,
// then each argument, in preorder, of the other sort than its position is
// meant to take).
struct EquationWarnings {
  std::vector<Finding> left;
  std::vector<Finding> right;
};

// Entry k for equation k of `checked`, the outcome of the checks on
// `lines`. The warnings on the root of an equation and on a function named
// hd or tl are given for any specification that loaded; those on cases and
// sorts only for an accepted one, which the checks have settled the sorts
// and the definitions of.
std::vector<EquationWarnings> TheoremWarnings(const InputLines& lines, const CheckedSpecification& checked);

}  // namespace stream2trs
