#include "terms/term.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "terms/symbols.h"
#include "stop_ending.h"

namespace stream2trs {
namespace {

// Node k of `t` must hold `symbol`, `first` and `second`.
void ExpectNode(const Term& t, int64_t k, int64_t symbol, int64_t first, int64_t second) {
  SCOPED_TRACE("node " + std::to_string(k));
  EXPECT_EQ(t[k].symbol, symbol);
  EXPECT_EQ(t[k].first, first);
  EXPECT_EQ(t[k].second, second);
}

// Every node of `t` from `from` on must read as 0.
void ExpectEmptyFrom(const Term& t, int64_t from) {
  for (int64_t k = from; k <= kMaxNodes; ++k) {
    if (t[k].symbol != 0 || t[k].first != 0 || t[k].second != 0) {
      ADD_FAILURE() << "node " << k << " is not empty";
      return;
    }
  }
}

// Gives `t` the nodes of :(x,xs) as the parser numbers them.
void SetCons(Term& t) {
  t[1] = Node{static_cast<uint8_t>(kCons), 2, 3};
  t[2] = Node{static_cast<uint8_t>(kX), 0, 0};
  t[3] = Node{static_cast<uint8_t>(kXs), 0, 0};
}

Term Cons() {
  Term t;
  SetCons(t);
  return t;
}

TEST(Term, NewTermReadsAsEmptyAtEveryNode) {
  const Term t;
  ExpectEmptyFrom(t, 1);
}

TEST(Term, WritingANodeClearsTheNodesBeforeIt) {
  Term t;
  t[4].symbol = 7;
  ExpectNode(t, 4, 7, 0, 0);
  ExpectEmptyFrom(t, 5);
  for (int64_t k = 1; k < 4; ++k) ExpectNode(t, k, 0, 0, 0);
  t[kMaxNodes].second = 3;
  ExpectNode(t, kMaxNodes, 0, 0, 3);
  ExpectNode(t, 4, 7, 0, 0);
}

TEST(Term, CopyKeepsTheNodesAfterTheSourceChanges) {
  Term source = Cons();
  const Term copy(source);
  source[1].symbol = 20;
  source[2].first = 5;
  source[6].symbol = 8;
  ExpectNode(copy, 1, kCons, 2, 3);
  ExpectNode(copy, 2, kX, 0, 0);
  ExpectNode(copy, 3, kXs, 0, 0);
  ExpectEmptyFrom(copy, 4);

  Term assigned;
  assigned[2].symbol = 30;
  assigned = source;
  source[3].symbol = 2;
  ExpectNode(assigned, 1, 20, 2, 3);
  ExpectNode(assigned, 2, kX, 5, 0);
  ExpectNode(assigned, 3, kXs, 0, 0);
  ExpectNode(assigned, 6, 8, 0, 0);
  ExpectEmptyFrom(assigned, 7);
}

TEST(Term, AssignedAShorterTermHoldsOnlyItsNodes) {
  // The shorter term is made in memory full of other bytes: past its third
  // node they are none of its nodes, and neither a copy of it nor an
  // assignment from it may take them for nodes.
  alignas(Term) unsigned char memory[sizeof(Term)];
  std::memset(memory, 0x5a, sizeof memory);
  Term* shorter = new (memory) Term;
  SetCons(*shorter);
  const Term copy(*shorter);
  ExpectNode(copy, 3, kXs, 0, 0);
  ExpectEmptyFrom(copy, 4);

  Term longer;
  for (int64_t k = 1; k <= 10; ++k) longer[k] = Node{5, 1, 1};
  longer = *shorter;
  ExpectNode(longer, 1, kCons, 2, 3);
  ExpectNode(longer, 3, kXs, 0, 0);
  ExpectEmptyFrom(longer, 4);

  // Nodes given again after the assignment start cleared, not as they were.
  longer[8].symbol = 6;
  for (int64_t k = 4; k < 8; ++k) ExpectNode(longer, k, 0, 0, 0);
  ExpectNode(longer, 8, 6, 0, 0);
  ExpectEmptyFrom(longer, 9);

  // A term assigned to itself keeps its nodes.
  Term& same = longer;
  longer = same;
  ExpectNode(longer, 1, kCons, 2, 3);
  ExpectNode(longer, 8, 6, 0, 0);
}

using TermDeathTest = ::testing::Test;

TEST_F(TermDeathTest, NodeOutsideOneToFiveHundredIsTheRangeStop) {
  Term t;
  const Term& read = t;
  EXPECT_EQ(read[kMaxNodes].symbol, 0);
  t[kMaxNodes].symbol = 1;
  EXPECT_EQ(read[kMaxNodes].symbol, 1);
  EXPECT_EXIT(t[0].symbol = 1, test::StoppedFor(StopReason::kInternalFault),
              "value out of range \\(error #300 at ");
  EXPECT_EXIT(t[kMaxNodes + 1].symbol = 1, test::StoppedFor(StopReason::kInternalFault),
              "value out of range \\(error #300 at ");
  EXPECT_EXIT(static_cast<void>(read[0]), test::StoppedFor(StopReason::kInternalFault), "value out of range");
  EXPECT_EXIT(static_cast<void>(read[kMaxNodes + 1]), test::StoppedFor(StopReason::kInternalFault),
              "value out of range");
}

}  // namespace
}  // namespace stream2trs
