#include "findings/stops.h"

#include <set>
#include <string>
#include <string_view>

#include "checks/loader.h"
#include "findings/name_text.h"
#include "findings/places.h"
#include "terms/symbols.h"

namespace stream2trs {

Finding TooManyLines(const InputLines& read) {
  return Finding{Finding::Severity::kError, read.count, 1,
                 "value out of range: this is line " + std::to_string(read.count) + ", and at most " +
                     std::to_string(kMaxLines) + " lines may come before the one that starts with \"*\""};
}

Finding NoTerminator(const InputLines& read) {
  if (read.count == 0) {
    return Finding{Finding::Severity::kError, 1, 1,
                   "attempt to read past end of Input: the input is empty, and it must end with a line "
                   "that starts with \"*\""};
  }
  return Finding{Finding::Severity::kError, read.count, 1,
                 "attempt to read past end of Input: the input ends after this line without a line that "
                 "starts with \"*\""};
}

namespace {

// Names that only the parse reads, where the scan of the lines read none
// (the empty name before a "(" or ",", or one that begins inside a name the
// scan read), when they make one too many: the error at the term that reads
// it.
std::optional<Finding> TooManyNamesOfTheParse(const InputLines& lines, int64_t room) {
  const std::optional<NameTooMany> too_many = FirstNameTooMany(lines);
  if (!too_many || !too_many->line) return std::nullopt;
  return Finding{Finding::Severity::kError, *too_many->line + 1, too_many->term_start,
                 "value out of range: this term is read with " + QuotedName(too_many->name.View()) + ", name " +
                     std::to_string(room + 1) + " of your own, and at most " + std::to_string(room) + " fit"};
}

}  // namespace

std::optional<Finding> TooManyNames(const InputLines& lines) {
  const SymbolTable predefined;
  std::set<std::string_view> own;
  const int64_t room = kMaxSymbols - (kFirstUserSymbol - 1);
  std::optional<Finding> found;
  ForEachName(lines, [&](int64_t line, int64_t column, std::string_view name) {
    if (predefined.Find(name) != 0 || !own.insert(name).second || static_cast<int64_t>(own.size()) <= room) {
      return true;
    }
    found = Finding{Finding::Severity::kError, line + 1, column,
                    "value out of range: " + QuotedName(name) + " is name " + std::to_string(own.size()) +
                        " of your own, and at most " + std::to_string(room) + " fit"};
    return false;
  });
  if (found) return found;
  return TooManyNamesOfTheParse(lines, room);
}

}  // namespace stream2trs
