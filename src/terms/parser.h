// The term parser: reads one term of a line by the arities of the symbol table.
#pragma once

#include <cstdint>
#include <optional>

#include "base/str255.h"
#include "terms/name_reader.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

// Where a parse found its first syntax fault, and what it found there.
struct SyntaxFault {
  enum class Kind {
    kMismatch,       // another character than the one expected
    kPastEnd,        // the line ended where a character was expected
    kManyArguments,  // a symbol of three or more arguments
    kListCutShort,   // a new name's argument list the line ends inside
  };
  Kind kind = Kind::kMismatch;
  int64_t pos = 0;      // the position of the character, or one past the end
  char expected = 0;    // "(", "," or ")", or 0 where a name was expected
  int64_t symbol = 0;   // the symbol whose argument list was being read
};

struct ParsedTerm {
  Term term;
  // A syntax fault had been found before this term, or was found in it.
  bool syntax_fault = false;
  // The fault found in this term, when none had been found before it.
  std::optional<SyntaxFault> first_fault;
};

// Parses the term of `line` that begins at position `start`, registering
// new names in `symbols` on the way. Text after the term is not looked at.
//
// A character that does not fit the arities is a syntax fault, and parsing
// goes on; a symbol of three or more arguments is one, and stays a leaf; a
// term that would need a character past the end of the line is one, and
// ends there. Once a fault has been found, in this term or before it
// (`after_fault`), a node gets no arguments: a term parsed after a fault is
// its root alone. Links are set only to nodes that were read; every field
// the parse does not write, and every node after the last, is 0.
//
// `scanned`, when given, is where the scan of this same line, into this
// same table, read its names; the parse takes them from there.
ParsedTerm ParseTerm(const Str255& line, int64_t start, SymbolTable& symbols, bool after_fault,
                     const ScannedLine* scanned = nullptr);

}  // namespace stream2trs
