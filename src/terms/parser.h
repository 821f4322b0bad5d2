// The term parser: reads one term of a line by the arities of the symbol table.
#pragma once

#include <cstdint>

#include "base/str255.h"
#include "terms/name_reader.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

struct ParsedTerm {
  Term term;
  // A syntax fault had been found before this term, or was found in it.
  bool syntax_fault = false;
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
