/*
 * Runs StreamVerdict over a table of inputs and compares the lines it returns with those expected.
 * The rows cover each form of verdict line alone, pairs of lines, what ends a verdict, and near
 * misses that must give an empty result.
 */
#include "plain/stream_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace plain {
namespace {

using std::string_literals::operator""s;
using std::string_view_literals::operator""sv;

// Lines with fixed wording must match to the last byte, so a blank or a carriage return at the end
// spoils them. Lines that hold a name accept whatever follows their prefix, which is why an empty
// name passes as long as the blank before it is there.
TEST(StreamVerdict, TakesTheLinesOfARejectionAndNothingElse) {
  struct Row {
    const char* what;
    // A std::string, so that the row with a NUL can be built from an s literal, which keeps the
    // bytes after the NUL.
    std::string input;
    // Views of string literals, which live as long as the program; the row with a NUL needs an sv
    // literal, since a plain one would end at the NUL.
    std::vector<std::string_view> expected;
  };
  // The row too short to hold both ends has 35 bytes, while the prefix takes 21 and the suffix 15,
  // so one blank would have to serve both. With the empty name there are two blanks and 36 bytes,
  // just enough.
  const std::vector<Row> rows = {
      // Every line stream2trs writes for a rejection, alone.
      {"the loader", "syntax error\n", {"syntax error"}},
      {"the sorts", "type error\n", {"type error"}},
      {"a symbol without equations", "no equation for symbol g\n", {"no equation for symbol g"}},
      {"a symbol with too many", "too many equations for symbol f\n", {"too many equations for symbol f"}},
      {"equations that do not split", "wrong equations for symbol f\n", {"wrong equations for symbol f"}},
      {"one equation on a constant", "equations for symbol f not exhaustive\n",
       {"equations for symbol f not exhaustive"}},
      {"a pattern", "wrong rule for :\n", {"wrong rule for :"}},
      {"a variable on the right only", "variable in rhs not occurring in lhs\n",
       {"variable in rhs not occurring in lhs"}},
      {"a repeated variable", "variable occurring more than once in lhs\n",
       {"variable occurring more than once in lhs"}},
      // Names of any bytes, the empty name among them.
      {"the empty name", "no equation for symbol \n", {"no equation for symbol "}},
      {"the empty name, not exhaustive", "equations for symbol  not exhaustive\n",
       {"equations for symbol  not exhaustive"}},
      {"a tab and a NUL in a name", "wrong rule for \t\0x\n"s, {"wrong rule for \t\0x"sv}},
      {"a name that looks like the suffix", "equations for symbol  not exhaustive not exhaustive\n",
       {"equations for symbol  not exhaustive not exhaustive"}},
      // The two lines of one check, in the order stream2trs writes them.
      {"both variable lines", "variable in rhs not occurring in lhs\nvariable occurring more than once in lhs\n",
       {"variable in rhs not occurring in lhs", "variable occurring more than once in lhs"}},
      {"too many, then wrong", "too many equations for symbol f\nwrong equations for symbol f\n",
       {"too many equations for symbol f", "wrong equations for symbol f"}},
      {"too many twice", "too many equations for symbol f\ntoo many equations for symbol f\n",
       {"too many equations for symbol f", "too many equations for symbol f"}},
      // Without the last line feed, and with what follows a verdict.
      {"no line feed", "type error", {"type error"}},
      {"two lines, the second without a line feed", "syntax error\ntype error", {"syntax error", "type error"}},
      {"a third verdict line is left out", "type error\ntype error\ntype error\n", {"type error", "type error"}},
      {"a line after that is no verdict", "syntax error\n(RULES a -> b)\n", {"syntax error"}},
      {"an empty second line", "syntax error\n\n", {"syntax error"}},
      // What is not a verdict.
      {"empty input", "", {}},
      {"an empty first line", "\nsyntax error\n", {}},
      {"a system", "(VAR x)\n(RULES\n f(x) -> x\n)\n", {}},
      {"a verdict line inside a system", "(RULES\nno equation for symbol g\n)\n", {}},
      {"a blank before", " syntax error\n", {}},
      {"a blank after", "syntax error \n", {}},
      {"a carriage return", "type error\r\n", {}},
      {"a word missing", "no equation for symbol\n", {}},
      {"not exhaustive without its start", "symbol f not exhaustive\n", {}},
      {"too short to hold both ends", "equations for symbol not exhaustive\n", {}},
      {"the prefix of another line", "wrong equations for f\n", {}},
      {"in capitals", "Syntax error\n", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The result views row.input, which outlives the comparison. Vectors compare by count, order
    // and text, so a repeated line must come back twice.
    EXPECT_EQ(StreamVerdict(row.input), row.expected);
  }
}

}  // namespace
}  // namespace plain
