#include "trs2ari/ari_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace trs2ari {
namespace {

// Names that the reader never hands over, since blanks end a name and a
// name has at least one byte, but that the name check must refuse on its
// own all the same, with the reason.
TEST(AriName, RefusesTheEmptyNameAndABlankWithTheReason) {
  struct Row {
    std::string name;
    std::string why;
  };
  const std::vector<Row> rows = {
      {"", "the empty name cannot be written in ARI"},
      {" ", "a name holding the byte 0x20 cannot be written in ARI"},
      {"a b", "a name holding the byte 0x20 cannot be written in ARI"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("name \"" + row.name + "\"");
    std::string why;
    EXPECT_EQ(AriName(row.name, why), std::nullopt);
    EXPECT_EQ(why, row.why);
  }
}

}  // namespace
}  // namespace trs2ari
