/*
 * Exercises a byte string of bounded length: filling it past its end, storing arbitrary bytes,
 * comparing, and reading positions, which count from 1 and end the process when outside the text.
 */
#include "base/str255.h"

#include <gtest/gtest.h>

#include <string>
#include "stop_ending.h"

namespace stream2trs {
namespace {

TEST(Str255, KeepsTheFirst255BytesOfEveryStoredValue) {
  Str255 text(std::string(300, 'a'));
  EXPECT_EQ(text.Length(), Str255::kCapacity);
  text.Append('b');
  EXPECT_EQ(text.Length(), Str255::kCapacity);
  text.Append("cd");
  EXPECT_EQ(text.View(), std::string(255, 'a'));

  // One byte of room is left, so "bc" is cut to "b" rather than refused whole.
  Str255 almost(std::string(254, 'a'));
  almost.Append("bc");
  EXPECT_EQ(almost.View(), std::string(254, 'a') + "b");
}

TEST(Str255, HoldsAnyByteIncludingNul) {
  // The explicit length 5 keeps the bytes after the NUL; built from the bare literal, the string
  // would end at "a".
  const std::string bytes("a\0\xff\r\t", 5);
  Str255 text(bytes);
  EXPECT_EQ(text.Length(), 5);
  EXPECT_EQ(text.View(), bytes);
  EXPECT_EQ(text.At(2), '\0');
  EXPECT_EQ(text.At(3), '\xff');
}

TEST(Str255, ComparesWholeTextsOnly) {
  EXPECT_EQ(Str255("xs"), Str255("xs"));
  EXPECT_FALSE(Str255("x") == Str255("xs"));
  EXPECT_FALSE(Str255("X") == Str255("x"));
  EXPECT_EQ(Str255(""), Str255());
}

using Str255DeathTest = ::testing::Test;

TEST_F(Str255DeathTest, PositionOutsideTheTextIsTheRangeStop) {
  Str255 text("ab");
  EXPECT_EXIT(text.At(0), test::StoppedFor(StopReason::kInternalFault), "value out of range \\(error #300 at [0-9a-f]+\\)");
  EXPECT_EXIT(text.At(3), test::StoppedFor(StopReason::kInternalFault), "value out of range");
}

}  // namespace
}  // namespace stream2trs
