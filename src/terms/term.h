// The term store: a term is a fixed table of nodes numbered in preorder from
// the root, node 1.
#pragma once

#include <cstdint>

#include "base/fatal.h"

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

// A term of at most kMaxNodes nodes, indexed 1..kMaxNodes like a fixed
// table, that keeps only the nodes it has been given: creating one writes
// nothing, and a copy copies only those nodes. An index outside 1..kMaxNodes
// is the range stop. A node within the bounds that the term has not been
// given reads as 0 (no symbol, no links); writing one gives the term every
// node up to it, the ones between cleared to 0.
class Term {
 public:
  constexpr Term() : count_(0), none_() {}
  Term(const Term& other) : count_(other.count_) { CopyNodes(other); }
  Term& operator=(const Term& other) {
    count_ = other.count_;
    CopyNodes(other);
    return *this;
  }

  const Node& operator[](int64_t k) const {
    Check(k);
    return k <= count_ ? nodes_[k - 1] : kNoNode;
  }
  Node& operator[](int64_t k) {
    Check(k);
    while (count_ < k) nodes_[count_++] = Node{};
    return nodes_[k - 1];
  }

 private:
  static constexpr Node kNoNode{};

  static void Check(int64_t k) {
    if (k < 1 || k > kMaxNodes) RangeStop();
  }
  void CopyNodes(const Term& other) {
    for (int16_t k = 0; k < count_; ++k) nodes_[k] = other.nodes_[k];
  }

  int16_t count_;  // nodes 1..count_ are held
  union {
    char none_;              // what a new term holds: no node at all
    Node nodes_[kMaxNodes];  // node k at k - 1; beyond count_ never read
  };
};

}  // namespace stream2trs
