/*
 * Checks both functions of name_text.h against one table, so that a name's quoted form and its
 * list of unusual characters are tested on the same bytes.
 */
#include "findings/name_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stream2trs {
namespace {

TEST(NameText, EveryInvisibleOrForeignCharacterByItsCode) {
  struct Case {
    std::string name;
    std::string quoted;
    std::vector<std::string> unusual;
  };
  // The name with a zero byte is built with its length, 3, since the literal alone would end at
  // the zero. A quote and a backslash are escaped in the quoted form yet count as nothing unusual.
  const std::vector<Case> cases = {
      {"tail", "\"tail\"", {}},
      {"", "\"\"", {}},
      {"g\xc2\xa0", "\"g<U+00A0>\"", {"U+00A0, a no-break space"}},
      {"\xe2\x88\xb6", "\"<U+2236>\"", {"U+2236, the ratio sign, which looks like \":\""}},
      {"xs\t", "\"xs\\t\"", {"\\t, a tab"}},
      {"xs\r", "\"xs\\r\"", {"\\r, a carriage return"}},
      {std::string("a\0b", 3), "\"a\\x00b\"", {"\\x00, a control byte"}},
      {"q\"\\", "\"q\\\"\\\\\"", {}},
      // A byte that starts no UTF-8 sequence, and a sequence cut short.
      {"\xff", "\"\\xFF\"", {"\\xFF, a byte that is no UTF-8"}},
      {"\xe2\x88", "\"\\xE2\\x88\"", {"\\xE2, a byte that is no UTF-8", "\\x88, a byte that is no UTF-8"}},
      // An overlong form of "/" is no character.
      {"\xc0\xaf", "\"\\xC0\\xAF\"", {"\\xC0, a byte that is no UTF-8", "\\xAF, a byte that is no UTF-8"}},
      {"\xf0\x9f\x98\x80", "\"<U+1F600>\"", {"U+1F600, a character outside ASCII"}},
      // Each kind once, in order.
      {"\t\xc2\xa0\t", "\"\\t<U+00A0>\\t\"", {"\\t, a tab", "U+00A0, a no-break space"}},
  };
  // A failure prints the expected quoted form, as the raw name may hold invisible bytes.
  for (const Case& c : cases) {
    EXPECT_EQ(QuotedName(c.name), c.quoted) << c.quoted;
    EXPECT_EQ(UnusualCharacters(c.name), c.unusual) << c.quoted;
  }
}

}  // namespace
}  // namespace stream2trs
