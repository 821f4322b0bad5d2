#include "plain/name_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plain {
namespace {

// The numbers of the names of `text`, split at blanks, in a table keyed by `key`.
std::vector<uint32_t> Numbers(std::string_view text, HashKey key, NameTable& table) {
  table = NameTable(text, key);
  std::vector<uint32_t> numbers;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    numbers.push_back(table.Intern(text.substr(at, end - at)));
    at = end + 1;
  }
  return numbers;
}

// Names are numbered in the order they are first met, whatever the key;
// among them names that the table's note of recent names puts in one slot
// (the same length, first and last bytes), with the same first 8 bytes.
TEST(Plain, NumbersNamesInTheOrderFirstMetUnderAnyKey) {
  const std::string text = "f x f abcdefghXz abcdefghYz  x abcdefghYz abcdefghXz g  f";
  const std::vector<uint32_t> expected = {0, 1, 0, 2, 3, 4, 1, 3, 2, 5, 4, 0};
  for (const HashKey key : {HashKey{1, 2}, HashKey{3, 4}, HashKey::Random()}) {
    NameTable table;
    EXPECT_EQ(Numbers(text, key, table), expected);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table.Name(2), "abcdefghXz");
    EXPECT_EQ(table.Name(4), "");
    EXPECT_EQ(table.Find("abcdefghYz"), 3u);
    EXPECT_EQ(table.Find("abcdefghZz"), std::nullopt);
    EXPECT_EQ(table.Find(""), 4u);
  }
}

// Many names, through every growth of the index.
TEST(Plain, FindsEachOfManyNames) {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += "n" + std::to_string(i * 7919 % 50000) + " ";
  text.pop_back();
  NameTable table;
  const std::vector<uint32_t> numbers = Numbers(text, HashKey::Random(), table);
  ASSERT_EQ(table.size(), 50000u);
  for (uint32_t id = 0; id < table.size(); ++id) {
    ASSERT_EQ(numbers.at(id), id);
    ASSERT_EQ(table.Find(table.Name(id)), id);
  }
  EXPECT_EQ(table.Find("n50000"), std::nullopt);
}

TEST(Plain, RefusesANameOutsideItsText) {
  const std::string text = "abc";
  const std::string other = "abc";
  NameTable table(text);
  EXPECT_EQ(table.Intern(std::string_view(text).substr(1, 2)), 0u);
  EXPECT_THROW(table.Intern(std::string_view(other).substr(0, 1)), std::logic_error);
  EXPECT_THROW(table.Intern(std::string_view(text.data() + 2, 2)), std::logic_error);
  EXPECT_EQ(table.Intern(std::string_view()), 1u);
}

}  // namespace
}  // namespace plain
