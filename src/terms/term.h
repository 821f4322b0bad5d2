// The term store: a term is a fixed table of nodes numbered in preorder from
// the root, node 1.
#pragma once

#include <cstdint>

#include "base/table.h"

namespace stream2trs {

// A line never fills a term: every node after the root follows an expected
// "(" or "," at a position of its own, and the parser reads nothing past the
// end of its line, so a line of 255 characters gives at most 256 nodes. The
// capacity is therefore only guarded, by the term's bounds check.
inline constexpr int64_t kMaxNodes = 500;

// A node index never exceeds 501 (one past the capacity, as a link the
// parser is about to follow), so the links fit in 16 bits.
struct Node {
  uint8_t symbol;  // symbol index
  int16_t first;   // first argument, for a symbol of arity 1 or 2
  int16_t second;  // second argument, for a symbol of arity 2
};

// A term of at most kMaxNodes nodes, indexed 1..kMaxNodes, that keeps only
// the nodes it has been given: a new term holds none, and a copy copies only
// those. A node within the bounds that the term has not been given reads as
// 0 (no symbol, no links); writing one gives the term every node up to it,
// the ones between cleared to 0. An index outside 1..kMaxNodes is the range
// stop.
using Term = GrowingTable<Node, 1, kMaxNodes>;

}  // namespace stream2trs
