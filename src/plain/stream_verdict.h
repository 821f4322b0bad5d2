// stream2trs's verdict on a rejected specification, recognised where a
// system was expected: the usual slip of a pipeline whose first program
// rejected its input.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace plain {

// The most lines stream2trs writes for one rejected specification: both
// lines of the variable check, or two lines of the check of one symbol's
// equations.
constexpr std::size_t kMaxVerdictLines = 2;

// The verdict at the start of `input`: its first line when that is one of
// the lines stream2trs writes for a rejected specification, followed by
// the second when that is one too; empty otherwise. No system in the plain
// format starts with such a line, since a system starts with "(".
std::vector<std::string_view> StreamVerdict(std::string_view input);

}  // namespace plain
