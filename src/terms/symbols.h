// The symbol table: every name of a specification is known by its index.
// Indices 1..9 are the predefined symbols, the rest are the user symbols in
// order of first occurrence.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/str255.h"
#include "base/table.h"
#include "terms/name_index.h"

namespace stream2trs {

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

// The name that predefined symbol `index` (1..9) has; any other index is
// the range stop.
std::string_view PredefinedName(int64_t index);

// The five characters that end a name: blank, "(", ")", "," and "=".
inline bool IsDelimiter(char c) {
  static constexpr auto kDelimiters = [] {
    std::array<bool, 256> table{};
    for (char d : {' ', '(', ')', ',', '='}) table[static_cast<unsigned char>(d)] = true;
    return table;
  }();
  return kDelimiters[static_cast<unsigned char>(c)];
}

class SymbolTable {
 public:
  // The nine predefined symbols and nothing else.
  SymbolTable();

  // Entries 1..Count() are in use.
  int64_t Count() const { return count_; }

  // The fields of entry `s`; an index outside 1..kMaxSymbols is the range stop.
  const Str255& Name(int64_t s) const { return names_[s]; }
  int64_t Arity(int64_t s) const { return arities_[s]; }  // of the first occurrence
  char Sort(int64_t s) const { return sorts_[s]; }        // 's', 'd', or ' ' when unused
  // Which leading argument positions take data: 0 none, 1 the first, 2 both.
  int64_t DataPositions(int64_t s) const { return data_positions_[s]; }
  void SetDataPositions(int64_t s, int64_t positions) { data_positions_[s] = positions; }

  // The index of the entry named `name`, or 0 when there is none.
  int64_t Find(std::string_view name) const { return index_.Find(name, names_); }

  // Adds a user symbol of stream sort and returns its index. The caller has
  // made sure the name is new. A table already full is the range stop.
  int64_t Add(std::string_view name, int64_t arity);

  // Makes a full table, in place of the range stop, keep the first name that
  // did not fit and hand out its last entry for it, so that a reading of the
  // lines can ask whether the run would stop for too many names, and at
  // which name, and go on.
  void GoOnWhenFull() { go_on_when_full_ = true; }
  // The first name that did not fit a table that goes on when full.
  const std::optional<Str255>& NameTooMany() const { return name_too_many_; }

 private:
  SymbolNames names_;
  Table<int64_t, 1, kMaxSymbols> arities_;
  Table<int64_t, 1, kMaxSymbols> data_positions_;
  Table<char, 1, kMaxSymbols> sorts_;
  int64_t count_ = 0;
  NameIndex index_;
  bool go_on_when_full_ = false;
  std::optional<Str255> name_too_many_;
};

}  // namespace stream2trs
