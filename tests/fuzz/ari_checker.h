// Judges trs2ari's conversions from the input and what came of it, and from
// nothing else. It has its own reader of the plain format and of ARI, taken
// from the manual page, and shares no code with the program, so that a fault
// in the program cannot hide the same fault here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ari_checker {

// What one conversion came to: the ARI text of an accepted input, or the
// place and words of the fault of a rejected one.
struct Outcome {
  bool accepted = false;
  std::string ari;  // meaningless unless accepted
  std::int64_t line = 0;
  std::int64_t column = 0;
  std::string what;
};

using Converter = std::function<Outcome(std::string_view input)>;

// Returns an empty string when `ari` is a well-formed ARI text of the kind
// trs2ari writes, and otherwise says what is wrong with it: the renaming
// comment lines, "(format TRS)", the declarations and the rules, each
// line ending in a line feed; every name legal as written; every symbol
// declared once and used with its arity; variables never applied, never a
// whole left-hand side, and on the right only where they are on the left;
// every new name bare, distinct and used.
std::string CheckAri(std::string_view ari);

// Returns an empty string when `outcome` is one the program may give for
// `input`, and otherwise says what does not fit. An accepted input must be
// a well-formed system and give well-formed ARI (CheckAri) holding exactly
// its rules, its symbols in the order of first occurrence, and exactly its
// names without a spelling renamed, in that order, to new names derived
// from them that no other name is written as. A rejected input must not be
// a well-formed system, and its fault must be one line of the documented
// kinds at a place inside the input.
std::string CheckOutcome(std::string_view input, const Outcome& outcome);

// Everything the fuzz target asks of one input: CheckOutcome; a second
// conversion giving the same outcome; and, for an accepted input, the ARI
// written back in the plain format (PlainFromAri) converting to the same
// ARI less its renaming lines, which that outcome must pass as well.
std::string CheckInput(std::string_view input, const Converter& convert);

// The plain text of a system that CheckAri accepts: (VAR ...) of the names
// not declared, in the order of first occurrence, when there are any, and
// (RULES ...) with one rule l -> r a line, terms in prefix form f(a,b) and
// constants as bare names, every name without bars. Returns an empty string
// for a text that CheckAri rejects.
std::string PlainFromAri(std::string_view ari);

// `ari` without its leading renaming comment lines.
std::string_view WithoutRenamings(std::string_view ari);

}  // namespace ari_checker
