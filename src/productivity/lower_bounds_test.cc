/*
 * Checks the bounds that ProveLowerBounds keeps, compared as text. Each test builds a program from
 * equations, passes one count of computed elements per function, and reads a function's bound back
 * through BoundText. The cases cover bounds that hold, rules that keep none, unguarded calls
 * between cases of one function, and a constant whose proof depends on the count passed in.
 */
#include "productivity/lower_bounds.h"

#include <gtest/gtest.h>

#include "stream_programs.h"

namespace stream2trs {
namespace {

std::string BoundText(const StreamProgram& program, const LowerBoundProof& proof, const std::string& name) {
  const Function& function = program.Of(SymbolNamed(program, name));
  const std::optional<LowerBound>& bound = proof.bounds.at(static_cast<std::size_t>(function.symbol - kFirstUserSymbol));
  // "none" means that nothing was proved, unlike "every element", which is the text of a bound
  // without terms.
  return bound ? bound->Text(function.StreamArity()) : "none";
}

TEST(LowerBounds, ProvesTheBoundsOfCommonFunctions) {
  const StreamProgram program = ProgramOf(
      {"zip(:(x,xs),ys) = :(x,zip(ys,xs))", "evens(:(x,xs)) = :(x,odds(xs))", "odds(:(x,xs)) = evens(xs)",
       "tail(:(x,xs)) = xs", "m(:(x,xs)) = p(x,xs)", "p(0,xs) = :(0,:(1,m(xs)))", "p(1,xs) = :(1,:(0,m(xs)))",
       "ones = :(1,ones)"});
  const LowerBoundProof proof = ProveLowerBounds(program, std::vector<int64_t>(program.functions.size(), 0));
  EXPECT_EQ(BoundText(program, proof, "zip"), "min(2n1, 2n2 + 1)");
  EXPECT_EQ(BoundText(program, proof, "evens"), "n/2");
  // With 3 elements odds yields 1, exactly 3/2 - 1/2; with 2 it also yields 1, above the bound of
  // 1/2.
  EXPECT_EQ(BoundText(program, proof, "odds"), "n/2 - 1/2");
  EXPECT_EQ(BoundText(program, proof, "tail"), "n - 1");
  EXPECT_EQ(BoundText(program, proof, "m"), "2n");
  // n counts only the stream argument xs, not the data element beside it: either case yields two
  // elements and then the 2n of m(xs).
  EXPECT_EQ(BoundText(program, proof, "p"), "2n + 2");
  EXPECT_EQ(BoundText(program, proof, "ones"), "every element");
}

TEST(LowerBounds, NoBoundWhereTheRulesDoNotKeepOne) {
  struct Row {
    const char* name;
    std::vector<std::string> equations;
    const char* function;
  };
  // In the last row zip does keep a bound. s fails because its own rule calls s in the arguments
  // with no ":" in front, which puts that rule on a cycle of unguarded calls.
  const std::vector<Row> rows = {
      {"a call that only calls itself", {"f(xs) = f(xs)"}, "f"},
      {"two functions that call each other unguarded", {"f(xs) = g(xs)", "g(xs) = f(xs)"}, "f"},
      {"a case that drops its element", {"f(:(x,xs)) = g(x,xs)", "g(0,xs) = :(0,f(xs))", "g(1,xs) = f(xs)"}, "f"},
      {"a constant that needs itself unguarded", {"s = zip(s,s)", "zip(:(x,xs),ys) = :(x,zip(ys,xs))"}, "s"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const StreamProgram program = ProgramOf(row.equations);
    const LowerBoundProof proof = ProveLowerBounds(program, std::vector<int64_t>(program.functions.size(), 0));
    EXPECT_EQ(BoundText(program, proof, row.function), "none");
  }
}

TEST(LowerBounds, ACaseMayCallAnotherCaseOfItsOwnFunctionUnguarded) {
  // Ranks belong to rules, not functions: f(1) guards its call and gets rank 0, so f(0) may call
  // it from rank 1.
  const StreamProgram program = ProgramOf({"f(0) = f(1)", "f(1) = :(1,f(1))"});
  const LowerBoundProof proof = ProveLowerBounds(program, std::vector<int64_t>(program.functions.size(), 0));
  EXPECT_EQ(BoundText(program, proof, "f"), "every element");
}

TEST(LowerBounds, AConstantAloneStartsAfterTheElementsComputed) {
  // t = 0 : tail(m(t)) keeps 2m - 2 >= m elements only from m = 2 on, which
  // evaluation reaches.
  const StreamProgram program = ProgramOf({"t = :(0,tail(m(t)))", "m(:(x,xs)) = p(x,xs)",
                                           "p(0,xs) = :(0,:(1,m(xs)))", "p(1,xs) = :(1,:(0,m(xs)))",
                                           "tail(:(x,xs)) = xs"});
  std::vector<int64_t> computed(program.functions.size(), 0);
  EXPECT_EQ(BoundText(program, ProveLowerBounds(program, computed), "t"), "none");
  // One computed element moves the start of t's induction from m = 1, where 2m - 2 gives 0, to m =
  // 2, where it gives the 2 asked for.
  computed.at(static_cast<std::size_t>(SymbolNamed(program, "t") - kFirstUserSymbol)) = 1;
  EXPECT_EQ(BoundText(program, ProveLowerBounds(program, computed), "t"), "every element");
}

}  // namespace
}  // namespace stream2trs
