#include "base/table.h"

#include <gtest/gtest.h>

namespace stream2trs {
namespace {

TEST(TableDeathTest, IndexOutsideTheBoundsIsTheRangeStop) {
  Table<int, 1, 100> table;
  table[1] = 1;
  table[100] = 100;
  EXPECT_EQ(table[1] + table[100], 101);
  EXPECT_EXIT(table[0] = 0, ::testing::ExitedWithCode(42), "value out of range");
  EXPECT_EXIT(table[101] = 0, ::testing::ExitedWithCode(42), "value out of range");
  Table<int, 0, 100> lines;
  lines[0] = 1;
  EXPECT_EXIT(lines[-1] = 0, ::testing::ExitedWithCode(42), "value out of range");
}

TEST(GrowingTable, HoldsOnlyTheEntriesItWasGiven) {
  GrowingTable<int, 1, 100> table;
  EXPECT_EQ(table.Size(), 0);
  const auto& unchanged = table;
  EXPECT_EQ(unchanged[50], 0);  // read, not given
  EXPECT_EQ(table.Size(), 0);

  table[3] = 30;  // gives entries 1 to 3, the first two as 0
  EXPECT_EQ(table.Size(), 3);
  EXPECT_EQ(unchanged[1], 0);
  EXPECT_EQ(unchanged[3], 30);

  GrowingTable<int, 1, 100> copy = table;
  table[3] = 31;
  table[100] = 100;
  EXPECT_EQ(copy.Size(), 3);
  EXPECT_EQ(copy[3], 30);
  copy = table;
  EXPECT_EQ(copy.Size(), 100);
  EXPECT_EQ(copy[3], 31);
  EXPECT_EQ(copy[100], 100);
}

TEST(GrowingTableDeathTest, IndexOutsideTheBoundsIsTheRangeStop) {
  GrowingTable<int, 0, 100> table;
  EXPECT_EXIT(table[101] = 0, ::testing::ExitedWithCode(42), "value out of range");
  EXPECT_EXIT(table[-1] = 0, ::testing::ExitedWithCode(42), "value out of range");
  const auto& read_only = table;
  EXPECT_EXIT(static_cast<void>(read_only[101]), ::testing::ExitedWithCode(42), "value out of range");
}

}  // namespace
}  // namespace stream2trs
