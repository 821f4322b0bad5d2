#include "terms/name_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stored_lines.h"
#include "terms/symbols.h"
#include "stop_ending.h"

namespace stream2trs {
namespace {

using std::string_literals::operator""s;

// Names that are alike: empty, one byte of every value but the delimiters,
// NUL and high bytes, prefixes of each other, and two of 255 bytes that
// differ in the last one.
std::vector<std::string> AlikeNames() {
  std::vector<std::string> names = {"", "\0"s, "a\0"s, "a", "aa", "aaa", std::string(255, 'n'),
                                    std::string(254, 'n') + "m", "\xff", "\xff\xfe"};
  for (int byte = 0; byte < 256 && names.size() < 91; ++byte) {
    const char c = static_cast<char>(byte);
    const bool taken = "an01:xyz\0\xff"s.find(c) != std::string::npos;
    if (!IsDelimiter(c) && !taken) names.emplace_back(1, c);
  }
  return names;
}

struct FullTable {
  const char* what;
  std::vector<std::string> names;  // the 91 user names
  std::vector<std::string> absent;
};

// The names `prefix` + c for the first 91 bytes c from `first` on that are
// not delimiters, and as absent names `prefix` + c for every other byte c:
// names of one length that share all but their last byte, so that a probe
// for an absent one passes many of them.
FullTable Siblings(const char* what, const std::string& prefix, int first) {
  FullTable table{what, {}, {}};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool used = byte >= first && table.names.size() < 91 && !IsDelimiter(c);
    (used ? table.names : table.absent).push_back(prefix + c);
  }
  return table;
}

TEST(NameIndex, FindsInAFullTableTheEntryASearchOfEveryEntryFinds) {
  const std::vector<FullTable> tables = {
      {"alike names", AlikeNames(), {"b\0"s, "aaaa", std::string(254, 'n'), "xs ", "~"}},
      Siblings("two bytes, told apart by the second", "a", 'A'),
      Siblings("three bytes, told apart by the third", "ab", 'A'),
      Siblings("255 bytes, told apart by the last", std::string(254, 'q'), 1),
  };
  for (const FullTable& table : tables) {
    SCOPED_TRACE(table.what);
    ASSERT_EQ(table.names.size(), 91u);
    SymbolTable symbols;
    for (const std::string& name : table.names) symbols.Add(name, 0);
    ASSERT_EQ(symbols.Count(), kMaxSymbols);
    for (int64_t s = 1; s <= symbols.Count(); ++s) {
      SCOPED_TRACE(::testing::PrintToString(std::string(symbols.Name(s).View())));
      EXPECT_EQ(symbols.Find(symbols.Name(s).View()), s);
      EXPECT_EQ(IndexOf(symbols, symbols.Name(s).View()), s);
    }
    for (const std::string& absent : table.absent) {
      SCOPED_TRACE(::testing::PrintToString(absent));
      EXPECT_EQ(IndexOf(symbols, absent), 0);
      EXPECT_EQ(symbols.Find(absent), 0);
    }
  }
}

TEST(NameIndex, FindsOnlyTheEntriesItWasGiven) {
  SymbolNames names;
  names[1] = Str255("abc");
  names[2] = Str255("abd");
  names[3] = Str255("q");
  NameIndex index;
  EXPECT_EQ(index.Find("abc", names), 0);  // a new index holds no entry, not even xs
  EXPECT_EQ(index.Find("xs", names), 0);

  index.Add(1, "abc");
  index.Add(2, "abd");
  EXPECT_EQ(index.Find("abc", names), 1);
  EXPECT_EQ(index.Find("abd", names), 2);
  EXPECT_EQ(index.Find("q", names), 0);  // in the names, but never indexed
  EXPECT_EQ(index.Find("abe", names), 0);
  EXPECT_EQ(index.Find("ab", names), 0);

  index.Add(3, "q");
  EXPECT_EQ(index.Find("q", names), 3);
}

using NameIndexDeathTest = ::testing::Test;

TEST_F(NameIndexDeathTest, EntryOutsideTheTableIsTheRangeStop) {
  NameIndex index;
  index.Add(kMaxSymbols, "last");
  EXPECT_EXIT(index.Add(0, "a"), test::StoppedFor(StopReason::kInternalFault), "value out of range");
  EXPECT_EXIT(index.Add(kMaxSymbols + 1, "a"), test::StoppedFor(StopReason::kInternalFault), "value out of range");
}

}  // namespace
}  // namespace stream2trs
