// A finding about a specification, in the form of compilers and editors:
// a place, a severity and a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stream2trs {

struct Finding {
  enum class Severity { kError, kWarning, kNote };
  Severity severity = Severity::kError;
  int64_t line = 1;    // the input line, counted from 1
  int64_t column = 1;  // the byte of that line, counted from 1
  std::string text;
};

// "FILE:LINE:COLUMN: error: TEXT" (or warning, or note).
std::string FindingLine(std::string_view file, const Finding& finding);

}  // namespace stream2trs
