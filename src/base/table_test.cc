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

}  // namespace
}  // namespace stream2trs
