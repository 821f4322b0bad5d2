/*
 * Tests that normalising succeeds exactly at its step and size bounds, fails one below them, and
 * stays failed afterwards. The first test runs a table of limits over a doubling system and a
 * looping rule; the second covers a spent Normaliser and a deadline already past.
 */
#include "prover/normal_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

TEST(NormalForms, StopAtTheirBounds) {
  test::World world;
  // d doubles, so d(d(d(s(0)))) has the normal form s^8(0), of 9 symbols,
  // in five steps: d(s(0)) and d(s(s(0))) are rewritten once each, however
  // often they stand.
  const std::vector<Rule> rules = world.Rules("d(0) -> 0\nd(s(x)) -> s(s(d(x)))\nloop -> loop");
  Terms& terms = world.context.terms;
  const auto symbol = [&](const char* name, uint32_t arity) { return *world.context.signature.Find(name, arity); };
  const TermId zero = terms.App(symbol("0", 0), {});
  TermId t = terms.App(symbol("s", 1), {zero});
  // Wraps s(0) in three d's. Were repeated terms rewritten each time, the count would be 2 + 3 + 5
  // = 10 steps instead of five.
  for (int i = 0; i < 3; ++i) t = terms.App(symbol("d", 1), {t});
  const TermId loop = terms.App(symbol("loop", 0), {});
  struct Row {
    const char* name;
    TermId term;
    NormalisingLimits limits;
    std::string normal_form;  // empty: none
  };
  const Row rows[] = {
      {"within the bounds", t, {100, 100}, "s(s(s(s(s(s(s(s(0))))))))"},
      {"exactly the steps needed", t, {5, 100}, "s(s(s(s(s(s(s(s(0))))))))"},
      {"one step short", t, {4, 100}, ""},
      {"exactly the size needed", t, {100, 9}, "s(s(s(s(s(s(s(s(0))))))))"},
      {"a size too small", t, {100, 8}, ""},
      {"a term that loops", loop, {100, 100}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new Normaliser for each row, as known terms or spent steps left from one row would change
    // the outcome of the next.
    Normaliser normaliser(terms, rules, row.limits, Deadline{});
    const std::optional<TermId> normal = normaliser.NormalForm(row.term);
    EXPECT_EQ(normal ? TermText(terms, world.context.signature, *normal) : "", row.normal_form);
  }
}

TEST(NormalForms, NothingOnceCutNorPastTheDeadline) {
  test::World world;
  const std::vector<Rule> rules = world.Rules("d(0) -> 0\nd(s(x)) -> s(s(d(x)))");
  Terms& terms = world.context.terms;
  const TermId zero = terms.App(*world.context.signature.Find("0", 0), {});
  const TermId d_zero = terms.App(*world.context.signature.Find("d", 1), {zero});
  const TermId s_zero = terms.App(*world.context.signature.Find("s", 1), {zero});
  const TermId d_s_zero = terms.App(*world.context.signature.Find("d", 1), {s_zero});
  // d(s(0)) takes two steps: with one, neither it nor then d(0) has one.
  Normaliser spent(terms, rules, {.max_steps = 1, .max_size = 100}, Deadline{});
  // The one step gives s(s(d(0))), and d(0) then needs a second.
  EXPECT_FALSE(spent.NormalForm(d_s_zero));
  // One step would be enough for d(0) alone, but the failure before it holds for later calls.
  EXPECT_FALSE(spent.NormalForm(d_zero));
  Normaliser late(terms, rules, {.max_steps = 100, .max_size = 100}, Deadline{Clock::time_point::min()});
  // 0 needs no step, yet the clock is read at the first visit, before any rule is tried.
  EXPECT_FALSE(late.NormalForm(zero));
  EXPECT_FALSE(NormalForms(terms, rules, zero, d_zero, {.max_steps = 100, .max_size = 100},
                           Deadline{Clock::time_point::min()}));
  // Compares term numbers, not text: the 0 reached from d(0) must be the same term as the one
  // built above.
  EXPECT_EQ(NormalForms(terms, rules, zero, d_zero, {.max_steps = 100, .max_size = 100}, Deadline{}),
            std::make_pair(zero, zero));
}

}  // namespace
}  // namespace prover
