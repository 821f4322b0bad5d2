#include "productivity/unfolding.h"

#include <gtest/gtest.h>

#include "stream_programs.h"

namespace stream2trs {
namespace {

TEST(Unfolding, EachNodeReachedBecomesAConstantOfWhatItHolds) {
  // fib = 0 : tail(h(fib)): after two elements fib is :(0,a) with
  // a = :(1,b) and b = h(a), the Fibonacci word's own equation unfolded.
  const StreamProgram program = ProgramOf({"fib = :(0,tail(h(fib)))", "h(:(x,xs)) = g(x,xs)",
                                           "g(0,xs) = :(0,:(1,h(xs)))", "g(1,xs) = :(0,h(xs))",
                                           "tail(:(x,xs)) = xs"});
  LazyGraph graph(program, 10'000, 10'000);
  const int64_t fib = SymbolNamed(program, "fib");
  ASSERT_FALSE(graph.FirstElements(graph.ConstantNode(fib), 2).failure);
  const UnfoldedProgram unfolded = Unfold(program, graph);
  ASSERT_EQ(unfolded.program.functions.size(), program.functions.size() + 3);
  // fib is now another name for its node, which holds :(0, its tail).
  const Function& alias = unfolded.program.Of(fib);
  ASSERT_EQ(alias.rules.size(), 1u);
  const int64_t node = alias.rules[0].expressions.at(0).symbol;
  const Function& head = unfolded.program.Of(node);
  ASSERT_EQ(head.rules[0].expressions.at(0).kind, ExpressionKind::kConstructor);
  const int64_t a = head.rules[0].expressions.at(2).symbol;
  const Function& second = unfolded.program.Of(a);
  ASSERT_EQ(second.rules[0].expressions.at(0).kind, ExpressionKind::kConstructor);
  EXPECT_EQ(second.rules[0].expressions.at(1).symbol, kOne);
  const Function& rest = unfolded.program.Of(second.rules[0].expressions.at(2).symbol);
  ASSERT_EQ(rest.rules[0].expressions.at(0).kind, ExpressionKind::kCall);
  EXPECT_EQ(rest.rules[0].expressions.at(0).symbol, SymbolNamed(program, "h"));
  EXPECT_EQ(rest.rules[0].expressions.at(1).symbol, a);  // b = h(a)
  // What evaluation computed of each: 2 of fib's node, 1 of a, none of b.
  const auto computed = [&](int64_t s) { return unfolded.computed.at(static_cast<std::size_t>(s - kFirstUserSymbol)); };
  EXPECT_EQ(computed(node), 2);
  EXPECT_EQ(computed(a), 1);
  EXPECT_EQ(computed(second.rules[0].expressions.at(2).symbol), 0);
}

}  // namespace
}  // namespace stream2trs
