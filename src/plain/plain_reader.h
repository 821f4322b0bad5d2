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

#include "plain/name_table.h"
#include "plain/node_list.h"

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

// Terms nest at most this deep: deeper than any real system, and little
// enough that the reader and the writers, which follow the nesting, stay
// well inside the stack.
constexpr int kMaxDepth = 1000;

struct PlainSystem {
  PlainSystem() = default;
  // With the key for the index of its names, in place of a random one.
  explicit PlainSystem(HashKey key) : names({}, key) {}

  // A name that is not a variable is first met in a rule, so the names in
  // the order of their numbers that are not variables are the function
  // symbols in the order of their first occurrence.
  NameTable names;
  std::vector<bool> variable;  // by name number: listed in (VAR ...)
  // The terms of the rules in order, each rule its left-hand side and then
  // its right-hand side.
  NodeList nodes;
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

// Parses `text`, which must stay alive as long as `system`, into `system`,
// which holds nothing yet. Returns false and sets `fault` at the first
// syntax error.
bool ReadPlain(std::string_view text, PlainSystem& system, InputFault& fault);

}  // namespace plain
