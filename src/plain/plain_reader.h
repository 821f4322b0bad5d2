// Reads a term rewriting system in the plain format: (VAR ...), (RULES ...)
// with rules l -> r, and (COMMENT ...), which is skipped. Only blanks and
// line feeds separate tokens; a name is any run of other bytes but "(", ")"
// and ",", or the empty name, which an argument list may hold, as in f(a,),
// and which "(" applies where a term is due.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plain/block_list.h"
#include "plain/name_table.h"

namespace plain {

// More than any real system needs, and little enough that a place in the
// input fits 32 bits.
constexpr std::size_t kMaxInputBytes = std::size_t{1} << 30;  // 1 GiB

// Where a token starts: line and column from 1, the column in bytes.
struct Place {
  int64_t line = 1;
  int64_t column = 1;
};

// The place of byte `offset` of `text`.
Place PlaceOf(std::string_view text, std::size_t offset);

// One name of a term as written. The nodes of a term follow each other in
// the order they are written: a name, then each of its arguments with its
// own arguments after it, so a term needs no more than its names.
struct PlainNode {
  static constexpr uint32_t kListBit = uint32_t{1} << 31;

  uint32_t name;    // the name's number in the system's table
  uint32_t offset;  // where in the input it starts (the empty name: where it stands)
  uint32_t shape;   // the number of arguments, with kListBit set when written with a list

  uint32_t arity() const { return shape & ~kListBit; }
  // f() as well as f(t1,...,tn): a constant may be written f() too.
  bool applied() const { return (shape & kListBit) != 0; }
};

struct PlainSystem {
  NameTable names;
  std::vector<bool> variable;  // by name number: listed in (VAR ...)
  // The terms of the rules in order, each rule its left-hand side and then
  // its right-hand side.
  BlockList<PlainNode> nodes;
  uint64_t rules = 0;

  bool IsVariable(uint32_t name) const { return name < variable.size() && variable[name]; }
};

// A fault of the input, with the place it was found.
struct InputFault {
  Place place;
  std::string what;
  // What a reader of a richer format may say instead: the head of a
  // section other than VAR, RULES and COMMENT, and whether a rule began
  // with the name "|", where a conditional rule has its conditions (the
  // offset of that "|", or npos).
  std::string_view unknown_section{};
  std::size_t bar_offset = std::string_view::npos;
};

// Parses `text`, which must stay alive as long as `system`. Returns false
// and sets `fault` at the first syntax error.
bool ReadPlain(std::string_view text, PlainSystem& system, InputFault& fault);

}  // namespace plain
