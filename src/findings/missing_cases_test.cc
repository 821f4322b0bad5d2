/*
 * Runs a table of left-hand sides through the search for uncovered cases. Each row writes its
 * arguments as short strings, which become symbol arrays. The cases found are turned back into
 * strings, so a failure reads in the table's own notation.
 */
#include "findings/missing_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terms/symbols.h"

namespace stream2trs {
namespace {

// A left-hand side written by its arguments, one character each: "0", "1",
// "x" for a data variable and "s" for a stream variable.
CaseArguments ArgumentsOf(const std::string& text) {
  // Entries past the end of the text stay 0; the search stops at the arity and does not read them.
  CaseArguments arguments{};
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    arguments.at(k) = c == '0' ? kZero : c == '1' ? kOne : c == 'x' ? kX : kXs;
  }
  return arguments;
}

// A case as "VALUES@EQUATION.POSITION", "*" for any value: "*1@0.2".
std::string CaseText(const MissingCase& missing, int64_t arity) {
  std::string text;
  for (int64_t p = 0; p < arity; ++p) {
    const int64_t value = missing.values.at(static_cast<std::size_t>(p));
    text += value == kZero ? '0' : value == kOne ? '1' : '*';
  }
  // The equation counts from 0 and the position from 1, so "0.2" is the second argument of the
  // first left-hand side.
  return text + "@" + std::to_string(missing.equation) + "." + std::to_string(missing.position);
}

struct CaseRow {
  const char* what;
  std::vector<std::string> lhs;
  int64_t arity;
  std::vector<std::string> missing;
};

TEST(MissingCases, EveryDataValueWithoutAnEquation) {
  // For {"00", "10"}, the values 01 and 11 are uncovered. 01 widens to *1, but not to **, which
  // would take in the covered 00; 11 widens to the same *1 and is dropped as known.
  const std::vector<CaseRow> rows = {
      {"no arguments", {""}, 0, {}},
      {"a variable covers both values", {"x"}, 1, {}},
      {"a stream variable or pattern matches anything", {"s"}, 1, {}},
      {"0 and 1 split the first argument", {"0", "1"}, 1, {}},
      {"0 alone in the first argument", {"0"}, 1, {"1@0.1"}},
      {"1 alone in the first argument", {"1"}, 1, {"0@0.1"}},
      {"0 alone in the second argument, written with any first", {"x0"}, 2, {"*1@0.2"}},
      {"1 alone after a stream argument", {"s1"}, 2, {"*0@0.2"}},
      {"a constant in the second argument of one of two equations", {"00", "1x"}, 2, {"01@0.2"}},
      {"the same constant in the second argument of both", {"00", "10"}, 2, {"*1@0.2"}},
      {"other constants in the second argument, each missing its own case", {"00", "11"}, 2,
       {"01@0.2", "10@1.2"}},
      {"the second argument split, the first a variable in both", {"x0", "x1"}, 2, {}},
      {"both arguments 0 in one equation alone, written as two general cases", {"00"}, 2, {"*1@0.2", "1*@0.1"}},
      {"a stream second argument covers what the other equation lacks", {"0s", "10"}, 2, {"11@1.2"}},
      {"no left-hand sides", {}, 2, {}},
  };
  for (const CaseRow& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<CaseArguments> lhs;
    for (const std::string& text : row.lhs) lhs.push_back(ArgumentsOf(text));
    std::vector<std::string> missing;
    for (const MissingCase& m : MissingCases(lhs, row.arity)) missing.push_back(CaseText(m, row.arity));
    // Order counts too: cases come with 0 before 1, the first argument varying slowest.
    EXPECT_EQ(missing, row.missing);
  }
}

}  // namespace
}  // namespace stream2trs
