// The term store: a term is a fixed table of nodes numbered in preorder from
// the root, node 1. The equation table holds both sides of every equation.
#pragma once

#include <cstdint>

#include "base/fatal.h"
#include "base/str255.h"
#include "base/table.h"

namespace stream2trs {

// A line never fills a term: every node after the root follows an expected
// "(" or "," at a position of its own, and the parser reads nothing past the
// end of its line, so a line of 255 characters gives at most 256 nodes.
inline constexpr int64_t kMaxNodes = 500;
inline constexpr int64_t kMaxEquations = 100;

// A node index never exceeds 501 (one past the capacity, as a link the
// parser is about to follow), so the links fit in 16 bits.
struct Node {
  uint8_t Sym;    // symbol index
  int16_t Left;   // first argument, for a symbol of arity 1 or 2
  int16_t Right;  // second argument, for a symbol of arity 2
};

// A term of at most kMaxNodes nodes, indexed 1..kMaxNodes like a fixed
// table, that keeps only the nodes it has been given: creating one writes
// nothing, and a copy copies only those nodes. An index outside 1..kMaxNodes
// is the range stop. A node within the bounds that the term has not been
// given reads as 0 (no symbol, no links); writing one gives the term every
// node up to it, the ones between cleared to 0.
class Term {
 public:
  // Writes nothing but the count, so that a term in a global table is
  // constant-initialized and its untouched pages are never mapped in.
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

extern Table<Term, 1, kMaxEquations> L;  // left-hand sides
extern Table<Term, 1, kMaxEquations> R;  // right-hand sides
extern int64_t Trshib;                   // equations 1..Trshib are loaded

// Parses one term of `line` that begins at position `start`, by the arities
// of the symbol table, registering new names on the way. Text after the term
// is not looked at. A character that does not fit the arities sets Synterr
// and parsing goes on; a symbol of three or more arguments sets Synterr and
// stays a leaf; a term that would need a character past the end of the line
// sets Synterr and ends there. Once Synterr is set, nodes get no arguments.
// Links are set only to nodes that were read; every field the parse does not
// write, and every node after the last, is 0.
Term Lees(const Str255& line, int64_t start);

// Lees on line `i` of Lines, just after Fillar has scanned it: the same term,
// with the names taken from where the scan found them.
Term LeesLine(int64_t i, int64_t start);

}  // namespace stream2trs
