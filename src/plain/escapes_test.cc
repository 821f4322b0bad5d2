/*
 * Runs each text of one table through both ShownInMessage and ShownInComment, so that the two
 * styles are compared on the same bytes.
 */
#include "plain/escapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plain {
namespace {

using std::string_literals::operator""s;

TEST(Trs2ari, ShowsTextOnOneLineInMessagesAndInComments) {
  struct Row {
    std::string text;
    std::string message;
    std::string comment;
  };
  // The s suffix keeps the row that begins with a zero byte from ending there. The last three rows
  // stand around the cut at 40 bytes, the last with the cut between two escaped bytes.
  const std::vector<Row> rows = {
      {"a b~", "a b~", "a b~"},
      {":", ":", ":"},
      {"\t\r\n", "\\t\\r\\x0a", "\\x09\\x0d\\x0a"},
      {"\"\\", "\\\"\\\\", "\\x22\\x5c"},
      {"\0\x1f\x7f\x80\xff"s, "\\x00\\x1f\\x7f\\x80\\xff", "\\x00\\x1f\\x7f\\x80\\xff"},
      {"", "", ""},
      {std::string(40, 'n'), std::string(40, 'n'), std::string(40, 'n')},
      {std::string(41, 'n'), std::string(40, 'n') + "...", std::string(41, 'n')},
      {std::string(39, 'n') + "\xe9\xe9", std::string(39, 'n') + "\\xe9...",
       std::string(39, 'n') + "\\xe9\\xe9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(ShownInMessage(row.text), row.message);
    EXPECT_EQ(ShownInComment(row.text), row.comment);
  }
}

}  // namespace
}  // namespace plain
