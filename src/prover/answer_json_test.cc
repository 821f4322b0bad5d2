#include "prover/answer_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prover {
namespace {

using std::string_literals::operator""s;

// Names are bytes: each byte outside the printable ASCII range is one
// \u00hh, so that the text stays ASCII and a reader gets the byte back.
TEST(ProverAnswerJson, JsonStringEscapesByBytes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", "\"\""},
      {"plus#", "\"plus#\""},
      {" ~!'/", "\" ~!'/\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"\"\\\"", "\"\\\"\\\\\\\"\""},
      {"\0\x01\t\n\r\x1f"s, "\"\\u0000\\u0001\\u0009\\u000a\\u000d\\u001f\""},
      {"\x7f\x80\xc3\xa9\xff", "\"\\u007f\\u0080\\u00c3\\u00a9\\u00ff\""},
      {"f\x7f(x)", "\"f\\u007f(x)\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(JsonString(c.text), c.expected);
  }
}

}  // namespace
}  // namespace prover
