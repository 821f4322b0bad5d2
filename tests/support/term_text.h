// Test support: a term as text, every variable by its own name.
#pragma once

#include <cstdint>
#include <string>

#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

// The text of the subterm of `t` rooted at node `k`, as the writer writes
// it with every variable by its own name.
std::string TermText(const Term& t, int64_t k, const SymbolTable& symbols);

}  // namespace stream2trs
