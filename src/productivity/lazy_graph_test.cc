/*
 * Checks which elements a LazyGraph computes and which kind of failure ends an evaluation. Each
 * test turns equations into a StreamProgram, builds a graph on it, makes a node for a constant or
 * a call and asks FirstElements for a number of heads. The heads found before a failure are kept
 * beside it, so the tests can look at both.
 */
#include "productivity/lazy_graph.h"

#include <gtest/gtest.h>

#include "stream_programs.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

using FailureKind = NoHead::Kind;

TEST(LazyGraph, ComputesTheElementsOfASharedConstant) {
  const StreamProgram program = ProgramOf({"alt = :(0,inv(alt))", "inv(:(x,xs)) = flip(x,xs)",
                                           "flip(0,xs) = :(1,inv(xs))", "flip(1,xs) = :(0,inv(xs))"});
  LazyGraph graph(program, 10'000, 10'000);
  const LazyGraph::Elements elements = graph.FirstElements(graph.ConstantNode(SymbolNamed(program, "alt")), 6);
  EXPECT_FALSE(elements.failure.has_value());
  // Element 1 is the flip of element 0 and element 2 the flip of element 1, so alt is read while
  // it is still being extended.
  EXPECT_EQ(elements.heads, (std::vector<int64_t>{kZero, kOne, kZero, kOne, kZero, kOne}));
}

TEST(LazyGraph, StopsOnEvidenceThatAHeadIsNeverComputed) {
  struct Row {
    const char* name;
    std::vector<std::string> equations;
    const char* constant;
    std::size_t computed;
    FailureKind kind;
  };
  // In the second row, element 1 of s is the head of odds(s), which is element 1 of s again. In
  // the third, f(s) becomes g(s) and then f(s) without reading s. The last has no equation for a
  // second argument of 1.
  const std::vector<Row> rows = {
      {"a value that needs itself", {"a = tail(:(0,a))", "tail(:(x,xs)) = xs"}, "a", 0, FailureKind::kNeedsItself},
      {"a head needed to compute itself", {"s = :(0,odds(s))", "odds(:(x,xs)) = evens(xs)",
                                           "evens(:(x,xs)) = :(x,odds(xs))"},
       "s", 1, FailureKind::kNeedsItself},
      {"a call that comes back", {"s = :(1,f(s))", "f(xs) = g(xs)", "g(xs) = f(xs)"}, "s", 1,
       FailureKind::kComesBack},
      {"a case without an equation", {"g = f(0,1)", "f(x,0) = :(x,g)"}, "g", 0, FailureKind::kNoRule},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const StreamProgram program = ProgramOf(row.equations);
    LazyGraph graph(program, 10'000, 10'000);
    const LazyGraph::Elements elements =
        graph.FirstElements(graph.ConstantNode(SymbolNamed(program, row.constant)), 8);
    EXPECT_EQ(elements.heads.size(), row.computed);
    // ASSERT, because the next line dereferences the optional; a failing row also ends the test
    // before later rows.
    ASSERT_TRUE(elements.failure.has_value());
    EXPECT_EQ(elements.failure->kind, row.kind);
  }
}

TEST(LazyGraph, ACountedEffortEndsAnEvaluationThatGrowsWithoutEvidence) {
  // Each element of s needs a longer chain of calls than the one before.
  const StreamProgram program = ProgramOf({"s = :(0,d(s))", "d(:(x,xs)) = :(x,:(x,d(xs)))"});
  LazyGraph graph(program, 50, 10'000);
  const LazyGraph::Elements elements = graph.FirstElements(graph.ConstantNode(SymbolNamed(program, "s")), 1000);
  ASSERT_TRUE(elements.failure.has_value());
  EXPECT_EQ(elements.failure->kind, FailureKind::kOutOfEffort);
  EXPECT_LE(graph.Steps(), 50);
}

TEST(LazyGraph, AFunctionOnARepeatingStream) {
  const StreamProgram program = ProgramOf({"s = :(0,s)", "f(:(x,xs)) = g(x,xs)", "g(0,xs) = :(0,f(xs))",
                                           "g(1,xs) = f(xs)"});
  const int64_t f = SymbolNamed(program, "f");
  LazyGraph zeros(program, 10'000, 10'000);
  // f has one argument, so -1 fills the second slot.
  EXPECT_FALSE(zeros.FirstElements(zeros.CallNode(f, {zeros.RepeatingNode({kZero}), -1}), 8).failure);
  LazyGraph ones(program, 10'000, 10'000);
  // g(1,xs) drops its element, and the tail of repeating ones is the same stream, so the call to f
  // recurs with nothing produced.
  const LazyGraph::Elements dropped = ones.FirstElements(ones.CallNode(f, {ones.RepeatingNode({kOne}), -1}), 8);
  ASSERT_TRUE(dropped.failure.has_value());
  EXPECT_EQ(dropped.failure->kind, FailureKind::kComesBack);
  EXPECT_TRUE(dropped.heads.empty());
}

}  // namespace
}  // namespace stream2trs
