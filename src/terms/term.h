// The term store: a term is a fixed table of nodes numbered in preorder from
// the root, node 1. The equation table holds both sides of every equation.
#pragma once

#include <cstdint>

#include "base/str255.h"
#include "base/table.h"

namespace stream2trs {

// A line never fills a term: every node after the root follows an expected
// "(" or "," at a position of its own, and the parser reads nothing past the
// end of its line, so a line of 255 characters gives at most 256 nodes.
inline constexpr int64_t kMaxNodes = 500;
inline constexpr int64_t kMaxEquations = 100;

struct Node {
  uint8_t Sym = 0;    // symbol index
  int64_t Left = 0;   // first argument, for a symbol of arity 1 or 2
  int64_t Right = 0;  // second argument, for a symbol of arity 2
};

using Term = Table<Node, 1, kMaxNodes>;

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

}  // namespace stream2trs
