// Writing a term back as text, and counting its nodes.
#pragma once

#include <cstdint>
#include <string>

#include "terms/term.h"

namespace stream2trs {

// The text of the subterm of `t` rooted at node `k`, in the syntax the
// parser reads, each symbol by its current name in Naam. The text is whole,
// however long: it goes into rule lines, where a cut would unbalance them.
std::string Schrijf(const Term& t, int64_t k);

// The same text, appended to `text`: a caller that builds a line in a string
// it keeps allocates nothing per term.
void AppendTerm(const Term& t, int64_t k, std::string& text);

// The number of nodes of the subterm of `t` rooted at node `k`. Like
// Schrijf and the parser, it follows the links of arity 1 and 2 only and
// counts any other node as a leaf.
int64_t Size(const Term& t, int64_t k);

}  // namespace stream2trs
