#include "findings/stops.h"

#include <set>
#include <string>
#include <string_view>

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
  return found;
}

}  // namespace stream2trs
