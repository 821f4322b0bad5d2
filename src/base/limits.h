// The fixed capacities of a run, in one place, with how they bound one
// another checked as the program is compiled. Input reaches the line length
// (a longer line is cut), the number of lines and the number of names; the
// others follow from those, and their tables are only guarded.
#pragma once

#include <cstdint>
#include <limits>

namespace stream2trs {

// Bytes a stored line keeps; the rest of a longer line is dropped. A name
// lies within one line, so none is longer.
inline constexpr int64_t kMaxLineBytes = 255;
inline constexpr int64_t kMaxNameBytes = kMaxLineBytes;

// Specification lines before the terminator line; one more is the range stop.
inline constexpr int64_t kMaxLines = 100;

// Equations: one for each specification line at most.
inline constexpr int64_t kMaxEquations = kMaxLines;

// Symbols of the table: 9 predefined, the rest the user's own; one more
// is the range stop.
inline constexpr int64_t kMaxSymbols = 100;

// Nodes of a term. Every node after the root follows a "(" or "," at a byte
// of its own, and the parser reads nothing past the end of its line, so a
// line gives at most kMaxLineBytes + 1 nodes.
inline constexpr int64_t kMaxNodes = 500;

static_assert(kMaxEquations <= kMaxLines, "an equation is read from a line of its own");
static_assert(kMaxLineBytes + 1 <= kMaxNodes, "no line fills a term");
static_assert(kMaxSymbols <= std::numeric_limits<uint8_t>::max(), "a node holds its symbol in a byte");
static_assert(kMaxNodes + 1 <= std::numeric_limits<int16_t>::max(),
              "a node's link, one past the last node at most, fits in 16 bits");
static_assert(kMaxNameBytes <= std::numeric_limits<uint8_t>::max(),
              "the scan of a line keeps a name's length in a byte");

}  // namespace stream2trs
