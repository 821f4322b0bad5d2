#include "plain/node_list.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace plain {
namespace {

// Nodes of every size of field: names and distances of one to five bytes,
// shapes kept in the shape byte and wide ones kept apart, set as the lists
// close, inner lists before outer ones, over many chunks.
TEST(Plain, KeepsNodesAsAdded) {
  std::mt19937 random(7);
  const uint32_t sizes[] = {0, 1, 127, 128, 16383, 16384, (1u << 21) - 1, 1u << 21, (1u << 28) + 5};
  std::vector<PlainNode> nodes;
  uint32_t offset = 0;
  for (int i = 0; i < 200000; ++i) {
    const uint32_t name = sizes[random() % 9] + static_cast<uint32_t>(random() % 3);
    offset += random() % 4 == 0 ? static_cast<uint32_t>(random() % 300) : static_cast<uint32_t>(random() % 2);
    uint32_t shape = 0;
    switch (random() % 6) {
      case 0: shape = PlainNode::kListBit; break;  // f()
      case 1: shape = 252 | PlainNode::kListBit; break;
      case 2: shape = 253 | PlainNode::kListBit; break;  // the first kept apart
      case 3: shape = (1u << 29) | PlainNode::kListBit; break;
      default: shape = static_cast<uint32_t>(random() % 4) | (random() % 2 == 0 ? PlainNode::kListBit : 0);
    }
    if ((shape & PlainNode::kListBit) == 0) shape = 0;
    nodes.push_back({name, offset, shape});
  }
  NodeList list;
  std::vector<NodeList::Added> added;
  for (const PlainNode& node : nodes) added.push_back(list.Add(node.name, node.offset));
  // Backwards, as lists close: the last begun first.
  for (std::size_t i = nodes.size(); i-- > 0;) {
    if (nodes[i].shape != 0) list.SetShape(added[i], nodes[i].shape);
  }
  list.Finish();
  ASSERT_EQ(list.size(), nodes.size());
  NodeList::Cursor cursor(list);
  for (std::size_t i = 0; i < nodes.size(); ++i) ASSERT_EQ(cursor.Next(), nodes[i]) << "node " << i;
  EXPECT_THROW(cursor.Next(), std::out_of_range);
  // In order, as the prover reads them, and from anywhere.
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(list.at(i), nodes[i]) << "node " << i;
  for (int n = 0; n < 1000; ++n) {
    const std::size_t i = random() % nodes.size();
    ASSERT_EQ(list.at(i), nodes[i]) << "node " << i;
  }
  EXPECT_THROW(list.at(nodes.size()), std::out_of_range);
}

TEST(Plain, RefusesNodesOutOfOrderAndReadingBeforeTheEnd) {
  NodeList list;
  list.Add(0, 5);
  EXPECT_THROW(list.Add(0, 4), std::logic_error);
  EXPECT_THROW(NodeList::Cursor{list}, std::logic_error);
  EXPECT_THROW(list.at(0), std::logic_error);
  list.Finish();
  EXPECT_EQ(list.at(0).offset, 5u);
  EXPECT_THROW(list.Add(0, 6), std::logic_error);
  NodeList empty;
  empty.Finish();
  NodeList::Cursor cursor(empty);
  EXPECT_THROW(cursor.Next(), std::out_of_range);
}

}  // namespace
}  // namespace plain
