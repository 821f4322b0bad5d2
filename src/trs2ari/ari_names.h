// How a name of the plain format is written in ARI, whose identifiers are
// SMT-LIB symbols: bare when it is a simple symbol and no reserved word,
// quoted with "|" when it can be, and not at all otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trs2ari {

// The name as ARI writes it, or nothing when ARI cannot hold it; then
// `why` says what stands in the way.
std::optional<std::string> AriName(std::string_view name, std::string& why);

}  // namespace trs2ari
