#include "base/table.h"

#include <gtest/gtest.h>
#include "stop_ending.h"

namespace stream2trs {
namespace {

TEST(TableDeathTest, IndexOutsideTheBoundsIsTheRangeStop) {
  Table<int, 1, 100> table;
  table[1] = 1;
  table[100] = 100;
  EXPECT_EQ(table[1] + table[100], 101);
  EXPECT_EXIT(table[0] = 0, test::StoppedFor(StopReason::kInternalFault), "value out of range");
  EXPECT_EXIT(table[101] = 0, test::StoppedFor(StopReason::kInternalFault), "value out of range");
  Table<int, 0, 100> lines;
  lines[0] = 1;
  EXPECT_EXIT(lines[-1] = 0, test::StoppedFor(StopReason::kInternalFault), "value out of range");
}

// An entry that counts how many entries have been made, so that a test can
// see which entries a table was given.
struct Counted {
  static inline int made = 0;
  Counted() { ++made; }
  Counted(const Counted& other) : value(other.value) { ++made; }
  Counted& operator=(const Counted&) = default;
  int value = 0;
};

TEST(GrowingTable, HoldsOnlyTheEntriesItWasGiven) {
  Counted::made = 0;
  GrowingTable<Counted, 1, 100> table;
  EXPECT_EQ(Counted::made, 1);  // the entry an unset index reads as
  const auto& unchanged = table;
  EXPECT_EQ(unchanged[50].value, 0);  // read, not given
  EXPECT_EQ(Counted::made, 1);

  table[3].value = 30;  // gives entries 1 to 3, the first two as made
  EXPECT_EQ(Counted::made, 4);
  EXPECT_EQ(unchanged[1].value, 0);
  EXPECT_EQ(unchanged[3].value, 30);

  GrowingTable<Counted, 1, 100> copy = table;  // its unset entry, and the three given
  EXPECT_EQ(Counted::made, 8);
  table[3].value = 31;
  table[100].value = 100;
  EXPECT_EQ(copy[3].value, 30);
  Counted::made = 0;
  copy = table;
  EXPECT_EQ(Counted::made, 100);
  EXPECT_EQ(copy[3].value, 31);
  EXPECT_EQ(copy[100].value, 100);

  // A table of plain values copies the entries given as bytes.
  GrowingTable<int, 1, 100> plain;
  plain[3] = 30;
  const GrowingTable<int, 1, 100> plain_copy = plain;
  EXPECT_EQ(plain_copy[3], 30);
  EXPECT_EQ(plain_copy[4], 0);
}

TEST(GrowingTableDeathTest, IndexOutsideTheBoundsIsTheRangeStop) {
  GrowingTable<int, 0, 100> table;
  EXPECT_EXIT(table[101] = 0, test::StoppedFor(StopReason::kInternalFault), "value out of range");
  EXPECT_EXIT(table[-1] = 0, test::StoppedFor(StopReason::kInternalFault), "value out of range");
  const auto& read_only = table;
  EXPECT_EXIT(static_cast<void>(read_only[101]), test::StoppedFor(StopReason::kInternalFault), "value out of range");
}

}  // namespace
}  // namespace stream2trs
