// The term store: a term is a fixed table of nodes numbered in preorder from
// the root, node 1.
#pragma once

#include <cstdint>

#include "base/limits.h"
#include "base/table.h"

namespace stream2trs {

// No line fills a term (see kMaxNodes), so its capacity is only guarded, by
// the term's bounds check. A link is at most one past the capacity, a node
// the parser is about to follow.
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
