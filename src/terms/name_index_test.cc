#include "terms/name_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terms/symbols.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

using std::string_literals::operator""s;

// The answer the index must give: the first entry in use that holds `name`.
int64_t LinearSearch(std::string_view name) {
  for (int64_t s = 1; s <= Naamhib; ++s) {
    if (Naam[s].View() == name) return s;
  }
  return 0;
}

// Names that are alike: empty, one byte of every value but the delimiters,
// NUL and high bytes, prefixes of each other, and one of 255 bytes.
std::vector<std::string> AlikeNames() {
  std::vector<std::string> names = {"", std::string(1, '\0'), std::string("a\0", 2), "a",
                                    "aa", "aaa", std::string(255, 'n'),
                                    std::string(254, 'n') + "m", "\xff", "\xff\xfe"};
  for (int byte = 0; byte < 256 && names.size() < 91; ++byte) {
    const char c = static_cast<char>(byte);
    const bool taken = std::string("an01:xyz\0\xff", 10).find(c) != std::string::npos;
    if (!IsDelimiter(c) && !taken) {
      names.emplace_back(1, c);
    }
  }
  return names;
}

TEST(NameIndex, GivesTheEntryALinearSearchGives) {
  ScanLines({});
  const std::vector<std::string> names = AlikeNames();
  ASSERT_EQ(names.size(), 91u);
  // Register them all, as the name reader does, so the table is full.
  for (const std::string& name : names) {
    Str255 line(name);
    line.Append(' ');
    int64_t pos = 1;
    Leesnaam(pos, line);
  }
  ASSERT_EQ(Naamhib, kMaxSymbols);
  for (int64_t s = 1; s <= Naamhib; ++s) {
    SCOPED_TRACE(::testing::PrintToString(std::string(Naam[s].View())));
    EXPECT_EQ(FindName(Naam[s].View()), s);
    EXPECT_EQ(FindName(Naam[s].View()), LinearSearch(Naam[s].View()));
  }
  for (const std::string& absent : {"b\0"s, "aaaa"s, std::string(254, 'n'), "xs "s}) {
    SCOPED_TRACE(::testing::PrintToString(absent));
    EXPECT_EQ(FindName(absent), 0);
  }
}

TEST(NameIndex, ForgetsTheUserNamesWhenTheTableIsReset) {
  ScanLines({"f(xs) = g(xs)"});
  ASSERT_NE(FindName("g"), 0);
  ScanLines({"h = h"});
  EXPECT_EQ(FindName("f"), 0);
  EXPECT_EQ(FindName("g"), 0);
  EXPECT_EQ(FindName("h"), kFirstUserSymbol);
  EXPECT_EQ(FindName(":"), kCons);
  EXPECT_EQ(FindName("xs"), kXs);

  ClearNameIndex();
  EXPECT_EQ(FindName("xs"), 0);
}

}  // namespace
}  // namespace stream2trs
