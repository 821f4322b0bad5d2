#include "plain/keyed_hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace plain {
namespace {

// The published SipHash-2-4 values for the key 00 01 ... 0f and the
// messages 00 01 ... of each length: one within a block, one past it.
TEST(Plain, SipHashGivesThePublishedValues) {
  const HashKey key{0x0706050403020100u, 0x0f0e0d0c0b0a0908u};
  struct Row {
    std::size_t length;
    uint64_t hash;
  };
  const std::vector<Row> rows = {
      {0, 0x726fdb47dd0e0e31u}, {1, 0x74f839c593dc67fdu}, {2, 0x0d6c8009d9a94f5au},
      {3, 0x85676696d7fb7e2du}, {15, 0xa129ca6149be45e5u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("length " + std::to_string(row.length));
    std::string message;
    for (std::size_t i = 0; i < row.length; ++i) message += static_cast<char>(i);
    EXPECT_EQ(SipHash(key, message, 2, 4), row.hash);
  }
}

// What one key makes collide, another does not: names that share a hash
// under one key spread under the next.
TEST(Plain, KeyedHashDependsOnTheKey) {
  const HashKey one = HashKey::Random();
  const HashKey other = HashKey::Random();
  EXPECT_FALSE(one.k0 == other.k0 && one.k1 == other.k1);
  std::vector<std::string> same_under_one;
  for (int i = 0; same_under_one.size() < 8 && i < 100000; ++i) {
    const std::string name = "n" + std::to_string(i);
    if ((KeyedHash(one, name) & 0xff) == 0) same_under_one.push_back(name);
  }
  ASSERT_EQ(same_under_one.size(), 8u);
  std::set<uint64_t> slots_under_other;
  for (const std::string& name : same_under_one) slots_under_other.insert(KeyedHash(other, name) & 0xff);
  EXPECT_GT(slots_under_other.size(), 1u);
}

}  // namespace
}  // namespace plain
