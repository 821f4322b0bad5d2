// The symbol table: every name of a specification is known by its index.
// Indices 1..9 are the predefined symbols, 10..Naamhib the user symbols in
// order of first occurrence.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/str255.h"
#include "base/table.h"

namespace stream2trs {

inline constexpr int64_t kMaxSymbols = 100;

// Fixed indices of the predefined symbols. A stream variable's data
// variable is its index plus kDataOfStream.
inline constexpr int64_t kXs = 1, kYs = 2, kZs = 3;
inline constexpr int64_t kX = 4, kY = 5, kZ = 6;
inline constexpr int64_t kZero = 7, kOne = 8;
inline constexpr int64_t kCons = 9;
inline constexpr int64_t kLastVariable = 6;
inline constexpr int64_t kLastStreamVariable = 3;
inline constexpr int64_t kDataOfStream = 3;
inline constexpr int64_t kFirstUserSymbol = 10;

inline constexpr char kStreamSort = 's';
inline constexpr char kDataSort = 'd';
inline constexpr char kUnusedSort = ' ';

using SymbolNames = Table<Str255, 1, kMaxSymbols>;

extern SymbolNames Naam;                   // names, byte for byte as read
extern Table<int64_t, 1, kMaxSymbols> Ar;  // arity of the first occurrence
extern Table<int64_t, 1, kMaxSymbols> Ard; // leading data positions: 0, 1 or 2
extern Table<char, 1, kMaxSymbols> Typ;    // sort: 's', 'd', or ' ' when unused
extern int64_t Naamhib;                    // entries 1..Naamhib are in use

// The name that predefined symbol `index` (1..9) gets when the table is
// reset; any other index is the range stop.
std::string_view PredefinedName(int64_t index);

// The five characters that end a name: blank, "(", ")", "," and "=".
inline bool IsDelimiter(char c) {
  static constexpr auto kDelimiters = [] {
    std::array<bool, 256> table{};
    for (unsigned char d : {' ', '(', ')', ',', '='}) table[d] = true;
    return table;
  }();
  return kDelimiters[static_cast<unsigned char>(c)];
}

// Reads the name that starts at `pos` of `line` (possibly empty) and returns
// its index, registering it when it is new: sort 's', arity counted from the
// argument list that follows it. Leaves `pos` on the first character after
// the name. An argument list that the line ends inside sets Synterr; a 101st
// symbol is the range stop.
int64_t Leesnaam(int64_t& pos, const Str255& line);

// Where the scan of Fillar read a name on line `i` of Lines: when it started
// one at position `pos`, the name's index, with `end` set to the position
// after it; otherwise 0. A parse of the line reads the same name there, so
// it need not look it up again. Valid until the next Fillar, while the line
// stays as it was.
int64_t ScannedName(int64_t i, int64_t pos, int64_t& end);

// Resets the table to the nine predefined symbols and registers every name
// of the specification lines Lines[0..Lineshib] in order of first occurrence.
// An entry that is empty or starts with "*" is passed over, as the loader
// passes it over; the reader never stores one before the terminator, but a
// caller that fills Lines itself may.
void Fillar();

}  // namespace stream2trs
