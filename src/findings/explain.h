// The findings of a run: for the verdict of the checks, an error at the
// place each rejection is about, with notes where a second place matters;
// and warnings for what is accepted but likely a slip, or puts the
// specification outside what a proof that its rules terminate shows.
#pragma once

#include <vector>

#include "checks/verdict.h"
#include "findings/finding.h"
#include "input/input_lines.h"

namespace stream2trs {

// The findings for `checked`, the outcome of the checks on `lines`: errors
// (each followed by its notes) for a rejection, then the warnings. Every
// place lies inside the lines.
std::vector<Finding> Explain(const InputLines& lines, const CheckedSpecification& checked);

// The user symbol or predefined name that `name` is one or two edits from
// (an insertion, a deletion, a replacement or two neighbours swapped),
// among the symbols that have an equation and the predefined ones; the
// nearest, the earliest of equally near ones; nothing when none is.
std::optional<int64_t> NearestName(std::string_view name, const Specification& specification);

}  // namespace stream2trs
