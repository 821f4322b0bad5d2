#include "trs2ari/new_name_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trs2ari {
namespace {

// Names whose length takes one, two and three bytes, names that fill a
// block to its end or no longer fit one, and many of them.
TEST(Trs2ari, KeepsEachNewName) {
  std::vector<std::string> names = {"cons", std::string(127, 'a'), std::string(128, 'b'),
                                    std::string(65533, 'c'), std::string(65534, 'd'),
                                    std::string(65536, 'e'), std::string(300000, 'f'), "s_"};
  for (int i = 0; i < 100000; ++i) names.push_back("s_" + std::to_string(i));
  NewNameStore store;
  std::vector<uint32_t> numbers;
  for (const std::string& name : names) {
    numbers.push_back(store.Add(name));
    ASSERT_LT(numbers.back(), NewNameStore::kEnd);
  }
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(store.At(numbers[i]), names[i]) << "name " << i;
}

}  // namespace
}  // namespace trs2ari
