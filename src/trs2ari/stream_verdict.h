// stream2trs's verdict on a rejected specification, recognised where a
// system was expected: the usual slip of a pipeline whose first program
// rejected its input.
#pragma once

#include <optional>
#include <string_view>

namespace trs2ari {

// The first line of `input` when it is one of the lines stream2trs writes
// for a rejected specification; nothing otherwise.
std::optional<std::string_view> StreamVerdict(std::string_view input);

}  // namespace trs2ari
