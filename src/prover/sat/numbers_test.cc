/*
 * Checks the number circuits of a SAT formula against the machine's own integer arithmetic, for
 * naturals and for signed numbers in two's complement. Numbers are made in a Formula as constants
 * or unknown bits; operations on them give new numbers, and comparisons give literals, negated
 * with a minus. A solving test requires literals of the formula, solves it through SolveFully and
 * then reads the model with ValueOf or Value, in that order. Constraints are judged by their whole
 * solution set, which AllSolutions collects. Other tests cover widths, the bit cap, missing models
 * and malformed input.
 */
#include "prover/sat/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace prover::sat {
namespace {

using Clock = std::chrono::steady_clock;

// The deadline is the last time point the clock can express, so time does not cut a search short.
// The tests below expect kUnknown only from a formula that has overflowed.
SolveResult SolveFully(Formula& f) { return f.Solve(-1, Clock::time_point::max()); }

// The value of a number whose bits are all constants.
std::optional<uint64_t> ConstantValue(const Number& n) {
  // Bit 0 is the lowest, so the bits kFalse, kTrue, kTrue give 2 + 4 = 6. A number of width 0
  // skips the loop and is 0.
  uint64_t value = 0;
  for (int i = 0; i < n.width(); ++i) {
    if (n.bit(i) == kTrue) {
      value |= uint64_t{1} << i;
    } else if (n.bit(i) != kFalse) {
      // A literal that is neither constant belongs to a variable, so the number has no value
      // before a model is found.
      return std::nullopt;
    }
  }
  return value;
}

// Reads 64 bits whatever the width, counting on bit(i) to repeat the sign past the top bit. The
// constant -1 is one bit wide, yet 64 true bits are read, and the cast turns that pattern back
// into -1. Stopping at width() would give 1 instead.
std::optional<int64_t> ConstantValue(const SignedNumber& n) {
  uint64_t value = 0;
  for (int i = 0; i < 64; ++i) {
    if (n.bit(i) == kTrue) {
      value |= uint64_t{1} << i;
    } else if (n.bit(i) != kFalse) {
      return std::nullopt;
    }
  }
  return static_cast<int64_t>(value);
}

// The bits a natural number needs.
int WidthOf(uint64_t value) {
  // Zero needs no bits at all. For 5 the shifts by 0, 1 and 2 leave 5, 2 and 1, and the shift by 3
  // leaves 0, so the width is 3. The bound of 64 is tested first because shifting a 64-bit value
  // by 64 is undefined.
  int width = 0;
  while (width < 64 && (value >> width) != 0) ++width;
  return width;
}

// The bits a whole number needs in two's complement, its sign included.
int SignedWidthOf(int64_t value) {
  // Finds the smallest width w with -2^(w-1) <= value < 2^(w-1). Width 3 covers -4 to 3, so -4
  // takes 3 bits and 4 takes 4. The start at 1 is the sign bit, which alone holds 0 and -1.
  int width = 1;
  while (value < -(int64_t{1} << (width - 1)) || value >= (int64_t{1} << (width - 1))) ++width;
  return width;
}

// Every pair of values that `x` and `y` take in the models of `f`, found by
// excluding each model in turn; the search must end refuted, and a model
// once excluded must not come back.
template <typename X, typename Y>
std::set<std::pair<int64_t, int64_t>> AllSolutions(Formula& f, const X& x, const Y& y) {
  // Both kinds of number are stored as int64_t so that one set type serves natural and signed
  // operands; the callers use values of at most 4 bits, which the casts keep unchanged.
  std::set<std::pair<int64_t, int64_t>> found;
  SolveResult answer = SolveResult::kUnknown;
  while ((answer = SolveFully(f)) == SolveResult::kSatisfiable) {
    const auto a = ValueOf(f, x);
    const auto b = ValueOf(f, y);
    // Reading an empty optional would be undefined, so the search ends here with a failure and the
    // pairs found so far.
    if (!a || !b) {
      ADD_FAILURE() << "a model without values";
      return found;
    }
    // The set refuses a pair it already holds. Returning then also keeps the loop from running
    // forever on a model that the formula fails to exclude.
    if (!found.emplace(static_cast<int64_t>(*a), static_cast<int64_t>(*b)).second) {
      ADD_FAILURE() << "a model that was excluded came back: " << *a << ", " << *b;
      return found;
    }
    // Excludes this one pair: x differs from *a or y differs from *b. After the model (3, 4) the
    // pairs (3, 5) and (2, 4) remain possible. Requiring both to differ would lose those
    // solutions.
    f.Require(f.Or(-Equal(f, x, X::Constant(f, *a)), -Equal(f, y, Y::Constant(f, *b))));
  }
  // The loop also stops on kUnknown, which would leave a partial set; only a refutation shows that
  // no further pair exists.
  EXPECT_EQ(answer, SolveResult::kUnsatisfiable);
  return found;
}

// On constants every operation folds to the exact constant, in the fewest
// bits, and makes no variable.
TEST(SatNumbers, ConstantsFoldToTheirValues) {
  for (uint64_t a = 0; a < 16; ++a) {
    for (uint64_t b = 0; b < 16; ++b) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      Formula f;
      // The count is taken before the constants are made, so that the comparison at the end covers
      // their making as well as the operations, whatever a new formula starts with.
      const int variables = f.variables();
      const Number x = Number::Constant(f, a);
      const Number y = Number::Constant(f, b);
      EXPECT_EQ(x.width(), WidthOf(a));
      const std::vector<std::pair<Number, uint64_t>> results = {
          {Add(f, x, y), a + b},
          {Multiply(f, x, y), a * b},
          {Max(f, x, y), std::max(a, b)},
          {Ite(f, kTrue, x, y), a},
          {Ite(f, kFalse, x, y), b},
      };
      for (const auto& [number, expected] : results) {
        EXPECT_EQ(ConstantValue(number), expected);
        // The width must fit the result, not the operands: 15 * 15 = 225 takes 8 bits, while 9 * 0
        // takes none.
        EXPECT_EQ(number.width(), WidthOf(expected));
      }
      // On constants a comparison must return the constant literal itself, so it can be compared
      // here without solving.
      EXPECT_EQ(GreaterEqual(f, x, y), a >= b ? kTrue : kFalse);
      EXPECT_EQ(Greater(f, x, y), a > b ? kTrue : kFalse);
      EXPECT_EQ(Equal(f, x, y), a == b ? kTrue : kFalse);
      EXPECT_EQ(f.variables(), variables);
      EXPECT_FALSE(f.overflowed());
    }
  }
}

// The circuits over unknown bits, pinned to every pair of 3-bit values.
TEST(SatNumbers, CircuitsComputeEveryPairOfValues) {
  for (uint64_t a = 0; a < 8; ++a) {
    for (uint64_t b = 0; b < 8; ++b) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      Formula f;
      // The operands stay unknown while the circuits are built, and their values are required only
      // afterwards. Building from constants would fold the results and leave the circuits
      // untested.
      const Number x = Number::Unknown(f, 3);
      const Number y = Number::Unknown(f, 3);
      const int condition = f.NewVariable();
      // The parity of a + b switches the condition as b advances, so both branches of Ite are
      // chosen for each a.
      const bool condition_holds = (a + b) % 2 == 0;
      const Number sum = Add(f, x, y);
      const Number product = Multiply(f, x, y);
      const Number greater = Max(f, x, y);
      const Number chosen = Ite(f, condition, x, y);
      const int at_least = GreaterEqual(f, x, y);
      const int above = Greater(f, x, y);
      const int same = Equal(f, x, y);
      // The widths hold the largest results of two 3-bit operands: 7 + 7 = 14 takes 4 bits and 7 *
      // 7 = 49 takes 6.
      EXPECT_EQ(sum.width(), 4);
      EXPECT_EQ(product.width(), 6);
      f.Require(Equal(f, x, Number::Constant(f, a)));
      f.Require(Equal(f, y, Number::Constant(f, b)));
      f.Require(condition_holds ? condition : -condition);
      // An assertion rather than an expectation, because the values read below exist only in a
      // model.
      ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
      EXPECT_EQ(ValueOf(f, x), a);
      EXPECT_EQ(ValueOf(f, y), b);
      EXPECT_EQ(ValueOf(f, sum), a + b);
      EXPECT_EQ(ValueOf(f, product), a * b);
      EXPECT_EQ(ValueOf(f, greater), std::max(a, b));
      EXPECT_EQ(ValueOf(f, chosen), condition_holds ? a : b);
      EXPECT_EQ(f.Value(at_least), a >= b);
      EXPECT_EQ(f.Value(above), a > b);
      EXPECT_EQ(f.Value(same), a == b);
    }
  }
}

// A constraint on two 3-bit unknowns has exactly the solutions of the
// arithmetic, no fewer and no more; an impossible one has none.
TEST(SatNumbers, ConstraintsHaveExactlyTheirSolutions) {
  using N = Number;
  // Pairs a constraint built in the formula with the same condition on plain integers, which
  // serves as the reference. The two must state the same thing, or the row fails although the
  // circuits are right.
  struct Row {
    const char* what;
    std::function<int(Formula&, const N&, const N&)> constraint;
    std::function<bool(int64_t, int64_t)> holds;
  };
  // The rows capture this helper by reference, so it has to outlive them; both last until the end
  // of the test.
  const auto c = [](Formula& f, uint64_t value) { return N::Constant(f, value); };
  // The rows mix equalities, comparisons, negation and repeated operands. The first has the
  // solutions (3, 4) and (4, 3). Three have none: x * y = 50 lies past the largest product, 49, x
  // > 7 is beyond 3 bits, and 2 is no square.
  const std::vector<Row> rows = {
      {"x + y = 7 and x * y = 12",
       [&](Formula& f, const N& x, const N& y) {
         return f.And(Equal(f, Add(f, x, y), c(f, 7)), Equal(f, Multiply(f, x, y), c(f, 12)));
       },
       [](int64_t x, int64_t y) { return x + y == 7 && x * y == 12; }},
      {"x + y = 9", [&](Formula& f, const N& x, const N& y) { return Equal(f, Add(f, x, y), c(f, 9)); },
       [](int64_t x, int64_t y) { return x + y == 9; }},
      {"x * y = 12", [&](Formula& f, const N& x, const N& y) { return Equal(f, Multiply(f, x, y), c(f, 12)); },
       [](int64_t x, int64_t y) { return x * y == 12; }},
      {"x * y = 0", [&](Formula& f, const N& x, const N& y) { return Equal(f, Multiply(f, x, y), c(f, 0)); },
       [](int64_t x, int64_t y) { return x * y == 0; }},
      {"x * x = y", [&](Formula& f, const N& x, const N& y) { return Equal(f, Multiply(f, x, x), y); },
       [](int64_t x, int64_t y) { return x * x == y; }},
      {"max(x, y) = 5", [&](Formula& f, const N& x, const N& y) { return Equal(f, Max(f, x, y), c(f, 5)); },
       [](int64_t x, int64_t y) { return std::max(x, y) == 5; }},
      {"x >= y", [](Formula& f, const N& x, const N& y) { return GreaterEqual(f, x, y); },
       [](int64_t x, int64_t y) { return x >= y; }},
      {"x > y", [](Formula& f, const N& x, const N& y) { return Greater(f, x, y); },
       [](int64_t x, int64_t y) { return x > y; }},
      {"x = y", [](Formula& f, const N& x, const N& y) { return Equal(f, x, y); },
       [](int64_t x, int64_t y) { return x == y; }},
      {"not x >= 2 * y", [&](Formula& f, const N& x, const N& y) { return -GreaterEqual(f, x, Multiply(f, c(f, 2), y)); },
       [](int64_t x, int64_t y) { return !(x >= 2 * y); }},
      {"x + 3 > y * y", [&](Formula& f, const N& x, const N& y) { return Greater(f, Add(f, x, c(f, 3)), Multiply(f, y, y)); },
       [](int64_t x, int64_t y) { return x + 3 > y * y; }},
      {"x * y = 50", [&](Formula& f, const N& x, const N& y) { return Equal(f, Multiply(f, x, y), c(f, 50)); },
       [](int64_t x, int64_t y) { return x * y == 50; }},
      {"x > 7", [&](Formula& f, const N& x, const N&) { return Greater(f, x, c(f, 7)); },
       [](int64_t x, int64_t) { return x > 7; }},
      {"x * x = 2", [&](Formula& f, const N& x, const N&) { return Equal(f, Multiply(f, x, x), c(f, 2)); },
       [](int64_t x, int64_t) { return x * x == 2; }},
  };
  // The expected set comes from trying the 64 pairs of 3-bit values. Each row gets its own
  // formula, since AllSolutions leaves it refuted and of no use to the next row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::set<std::pair<int64_t, int64_t>> expected;
    for (int64_t x = 0; x < 8; ++x) {
      for (int64_t y = 0; y < 8; ++y) {
        if (row.holds(x, y)) expected.emplace(x, y);
      }
    }
    Formula f;
    const Number x = Number::Unknown(f, 3);
    const Number y = Number::Unknown(f, 3);
    f.Require(row.constraint(f, x, y));
    EXPECT_EQ(AllSolutions(f, x, y), expected);
  }
}

// Widths as the operations promise, and constant bits folded: multiplying
// by 1 or adding 0 gives back the very bits of the operand.
TEST(SatNumbers, OperationsWidenExactly) {
  using Bits = std::vector<int>;
  // Each row names an operation on x of 3 bits and y of 5 bits; the unequal widths exercise
  // operands that do not line up.
  struct Row {
    const char* what;
    std::function<Number(Formula&, const Number&, const Number&)> result;
    int width;
    // The bits expected, where they are known before the operation.
    std::function<std::optional<Bits>(const Number&)> bits;
  };
  const auto c = [](Formula& f, uint64_t value) { return Number::Constant(f, value); };
  const auto x_bits = [](const Number& x) { return std::optional(x.bits()); };
  // An empty optional means that the result's literals cannot be told beforehand, so the row
  // checks the width alone.
  const auto new_bits = [](const Number&) { return std::optional<Bits>(); };
  // Each width is that of the largest possible result: x * 3 reaches 21 and takes 5 bits, x + y
  // reaches 38 and takes 6, and x * y reaches 217 and takes 8. Multiplying by 2 moves the bits of
  // x up by one place and puts kFalse at the bottom.
  const std::vector<Row> rows = {
      {"x * 1", [&](Formula& f, const Number& x, const Number&) { return Multiply(f, x, c(f, 1)); }, 3, x_bits},
      {"1 * x", [&](Formula& f, const Number& x, const Number&) { return Multiply(f, c(f, 1), x); }, 3, x_bits},
      {"x + 0", [&](Formula& f, const Number& x, const Number&) { return Add(f, x, c(f, 0)); }, 3, x_bits},
      {"max(x, 0)", [&](Formula& f, const Number& x, const Number&) { return Max(f, x, c(f, 0)); }, 3, x_bits},
      {"max(x, x)", [](Formula& f, const Number& x, const Number&) { return Max(f, x, x); }, 3, x_bits},
      {"x * 2", [&](Formula& f, const Number& x, const Number&) { return Multiply(f, x, c(f, 2)); }, 4,
       [](const Number& x) { return std::optional(Bits{kFalse, x.bit(0), x.bit(1), x.bit(2)}); }},
      {"x * 0", [&](Formula& f, const Number& x, const Number&) { return Multiply(f, x, c(f, 0)); }, 0,
       [](const Number&) { return std::optional(Bits{}); }},
      {"x + 1", [&](Formula& f, const Number& x, const Number&) { return Add(f, x, c(f, 1)); }, 4, new_bits},
      {"x * 3", [&](Formula& f, const Number& x, const Number&) { return Multiply(f, x, c(f, 3)); }, 5, new_bits},
      {"x + y", [](Formula& f, const Number& x, const Number& y) { return Add(f, x, y); }, 6, new_bits},
      {"x * y", [](Formula& f, const Number& x, const Number& y) { return Multiply(f, x, y); }, 8, new_bits},
      {"max(x, y)", [](Formula& f, const Number& x, const Number& y) { return Max(f, x, y); }, 5, new_bits},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Formula f;
    const Number x = Number::Unknown(f, 3);
    const Number y = Number::Unknown(f, 5);
    const Number result = row.result(f, x, y);
    EXPECT_EQ(result.width(), row.width);
    if (const std::optional<Bits> bits = row.bits(x)) {
      EXPECT_EQ(result.bits(), *bits);
    }
  }
}

// Results up to kMaxBits bits are made; one past it overflows the formula,
// which then answers kUnknown.
TEST(SatNumbers, WidthsPastTheCapOverflow) {
  // With the cap at 62 bits kTop is 2^61, so 2 * kTop - 1 is the largest natural that fits and 2 *
  // kTop the first that does not. Signed numbers spend one bit on the sign: kSignedTop is 2^60,
  // and the range that fits runs from -2^61 to 2^61 - 1.
  constexpr uint64_t kTop = uint64_t{1} << (kMaxBits - 1);
  constexpr int64_t kSignedTop = int64_t{1} << (kMaxBits - 2);
  struct Row {
    const char* what;
    std::function<int(Formula&)> width;  // of the result
    bool overflows;
  };
  // Rows come mostly in pairs on either side of the cap. Operand widths such as 61 or 31 are
  // written out and match a kMaxBits of 62, so changing the cap means changing these rows too. A
  // product of 31 and 31 bits takes 62, and one of 31 and 32 bits takes 63. Making a natural
  // signed adds a sign bit, so 61 bits fit and 62 do not.
  const std::vector<Row> rows = {
      {"constant 2^62 - 1", [&](Formula& f) { return Number::Constant(f, 2 * kTop - 1).width(); }, false},
      {"constant 2^62", [&](Formula& f) { return Number::Constant(f, 2 * kTop).width(); }, true},
      {"constant 2^64 - 1", [](Formula& f) { return Number::Constant(f, UINT64_MAX).width(); }, true},
      {"62 unknown bits", [](Formula& f) { return Number::Unknown(f, kMaxBits).width(); }, false},
      {"63 unknown bits", [](Formula& f) { return Number::Unknown(f, kMaxBits + 1).width(); }, true},
      {"63 bits given", [](Formula& f) { return Number::FromBits(f, std::vector<int>(kMaxBits + 1, kTrue)).width(); },
       true},
      {"61 + 61 bits",
       [](Formula& f) { return Add(f, Number::Unknown(f, 61), Number::Unknown(f, 61)).width(); }, false},
      {"62 bits + 1", [](Formula& f) { return Add(f, Number::Unknown(f, 62), Number::Constant(f, 1)).width(); },
       true},
      {"(2^61 - 1) + (2^61 - 1) + 2",
       [&](Formula& f) {
         // The inner sum is 2^62 - 2, which still fits in 62 bits; adding 2 makes 2^62, which
         // needs 63. The overflow thus comes from folded constants, without an unknown bit.
         const Number top = Number::Constant(f, kTop - 1);
         return Add(f, Add(f, top, top), Number::Constant(f, 2)).width();
       },
       true},
      {"31 * 31 bits",
       [](Formula& f) { return Multiply(f, Number::Unknown(f, 31), Number::Unknown(f, 31)).width(); }, false},
      {"31 * 32 bits",
       [](Formula& f) { return Multiply(f, Number::Unknown(f, 31), Number::Unknown(f, 32)).width(); }, true},
      {"61 bits * 1",
       [](Formula& f) { return Multiply(f, Number::Unknown(f, 61), Number::Constant(f, 1)).width(); }, false},
      {"signed 2^61 - 1", [&](Formula& f) { return SignedNumber::Constant(f, 2 * kSignedTop - 1).width(); }, false},
      {"signed 2^61", [&](Formula& f) { return SignedNumber::Constant(f, 2 * kSignedTop).width(); }, true},
      {"signed -2^61", [&](Formula& f) { return SignedNumber::Constant(f, -2 * kSignedTop).width(); }, false},
      {"signed -2^61 - 1", [&](Formula& f) { return SignedNumber::Constant(f, -2 * kSignedTop - 1).width(); },
       true},
      {"signed -2^63", [](Formula& f) { return SignedNumber::Constant(f, INT64_MIN).width(); }, true},
      {"signed 2^63 - 1", [](Formula& f) { return SignedNumber::Constant(f, INT64_MAX).width(); }, true},
      {"62 signed unknown bits", [](Formula& f) { return SignedNumber::Unknown(f, kMaxBits).width(); }, false},
      {"63 signed unknown bits", [](Formula& f) { return SignedNumber::Unknown(f, kMaxBits + 1).width(); }, true},
      {"61 bits made signed",
       [](Formula& f) { return SignedNumber::FromUnsigned(f, Number::Unknown(f, 61)).width(); }, false},
      {"62 bits made signed",
       [](Formula& f) { return SignedNumber::FromUnsigned(f, Number::Unknown(f, 62)).width(); }, true},
      {"signed 61 + 61 bits",
       [](Formula& f) { return Add(f, SignedNumber::Unknown(f, 61), SignedNumber::Unknown(f, 61)).width(); },
       false},
      {"signed 62 bits + -1",
       [](Formula& f) { return Add(f, SignedNumber::Unknown(f, 62), SignedNumber::Constant(f, -1)).width(); },
       true},
      {"signed 31 bits * 31 bits",
       [](Formula& f) { return Multiply(f, SignedNumber::Unknown(f, 31), Number::Unknown(f, 31)).width(); },
       false},
      {"signed 32 bits * 31 bits",
       [](Formula& f) { return Multiply(f, SignedNumber::Unknown(f, 32), Number::Unknown(f, 31)).width(); },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Formula f;
    const int width = row.width(f);
    // The row has to run before this check, since making the number is what sets the flag.
    EXPECT_EQ(f.overflowed(), row.overflows);
    // Even an overflowing operation must hand back a number within the cap.
    EXPECT_LE(width, kMaxBits);
    // Nothing is required of the formula, so without an overflow it must be satisfiable.
    EXPECT_EQ(SolveFully(f), row.overflows ? SolveResult::kUnknown : SolveResult::kSatisfiable);
  }
}

// The values at the edges of the cap are read back exactly.
TEST(SatNumbers, ValuesAtTheCapAreReadBack) {
  // These are the largest values of kMaxBits bits, 2^62 - 1 as a natural and 2^61 - 1 as a signed
  // number.
  constexpr uint64_t kLargest = (uint64_t{1} << kMaxBits) - 1;
  constexpr int64_t kSignedLargest = (int64_t{1} << (kMaxBits - 1)) - 1;
  // A third of 2^62 - 1 is the pattern 01 repeated 31 times, so a bit read from a neighbouring
  // place would show, as it would not among equal bits.
  for (const uint64_t value : {uint64_t{0}, uint64_t{1}, kLargest, kLargest - 1, kLargest / 3}) {
    SCOPED_TRACE(value);
    Formula f;
    const Number x = Number::Unknown(f, kMaxBits);
    f.Require(Equal(f, x, Number::Constant(f, value)));
    ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
    EXPECT_EQ(ValueOf(f, x), value);
  }
  // The lowest value is written -kSignedLargest - 1, which is -2^61: two's complement reaches one
  // further below zero than above it.
  for (const int64_t value : {int64_t{0}, int64_t{-1}, kSignedLargest, -kSignedLargest - 1, -kSignedLargest / 3}) {
    SCOPED_TRACE(value);
    Formula f;
    const SignedNumber x = SignedNumber::Unknown(f, kMaxBits);
    f.Require(Equal(f, x, SignedNumber::Constant(f, value)));
    ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
    EXPECT_EQ(ValueOf(f, x), value);
  }
}

// ValueOf has no value to give before the first solve, and none after a refutation either. The
// constraint x > 7 forces the refutation, as 3 bits reach no further than 7.
TEST(SatNumbers, ValuesNeedAModel) {
  Formula f;
  const Number x = Number::Unknown(f, 3);
  const SignedNumber y = SignedNumber::Unknown(f, 3);
  EXPECT_EQ(ValueOf(f, x), std::nullopt);
  EXPECT_EQ(ValueOf(f, y), std::nullopt);
  f.Require(Greater(f, x, Number::Constant(f, 7)));
  EXPECT_EQ(SolveFully(f), SolveResult::kUnsatisfiable);
  EXPECT_EQ(ValueOf(f, x), std::nullopt);
  EXPECT_EQ(ValueOf(f, y), std::nullopt);
}

TEST(SatNumbers, AMalformedNumberIsAFault) {
  Formula f;
  // This is the newest variable, so x + 1 below names one that does not exist.
  const int x = f.NewVariable();
  // A natural may have no bits and is then 0, but a signed number needs at least its sign bit.
  // That is why a width of 0 and an empty list of bits are refused for the signed type.
  EXPECT_THROW(Number::Unknown(f, -1), std::invalid_argument);
  EXPECT_THROW(SignedNumber::Unknown(f, 0), std::invalid_argument);
  EXPECT_THROW(SignedNumber::FromBits(f, {}), std::invalid_argument);
  EXPECT_THROW(Number().bit(-1), std::out_of_range);
  EXPECT_THROW(SignedNumber().bit(-1), std::out_of_range);
  EXPECT_THROW(Number::FromBits(f, {x, x + 1}), std::logic_error);
  // Literals are negated by a minus, so 0 cannot be one: it would be its own negation. INT32_MIN
  // is refused too, and its negation does not fit in 32 bits.
  EXPECT_THROW(Number::FromBits(f, {0}), std::logic_error);
  EXPECT_THROW(SignedNumber::FromBits(f, {INT32_MIN}), std::logic_error);
  EXPECT_THROW(Ite(f, x + 1, Number(), Number()), std::logic_error);
  EXPECT_THROW(Ite(f, 0, SignedNumber(), SignedNumber()), std::logic_error);
  // High bits that add nothing are dropped. For a natural that is a kFalse at the top; for a
  // signed number it is a top bit equal to the one below it, so x, -x, -x shrinks to x, -x and
  // stops there, as those two differ.
  EXPECT_EQ(Number::FromBits(f, {x, -x, kTrue, kFalse}).bits(), (std::vector<int>{x, -x, kTrue}));
  EXPECT_EQ(SignedNumber::FromBits(f, {x, -x, -x}).bits(), (std::vector<int>{x, -x}));
}

TEST(SatSignedNumbers, ConstantsTakeTheFewestBits) {
  // The widths are written out by hand, so this table does not rest on SignedWidthOf. It steps
  // over the bounds: 127 and -128 take 8 bits, 128 and -129 take 9.
  const std::vector<std::pair<int64_t, int>> rows = {
      {0, 1}, {-1, 1}, {1, 2}, {-2, 2}, {2, 3}, {-3, 3}, {-4, 3}, {4, 4}, {127, 8}, {-128, 8}, {128, 9}, {-129, 9},
  };
  for (const auto& [value, width] : rows) {
    SCOPED_TRACE(value);
    Formula f;
    const SignedNumber n = SignedNumber::Constant(f, value);
    EXPECT_EQ(n.width(), width);
    EXPECT_EQ(ConstantValue(n), value);
    EXPECT_EQ(n.sign(), value < 0 ? kTrue : kFalse);
  }
}

TEST(SatSignedNumbers, ConstantsFoldToTheirValues) {
  for (int64_t a = -8; a < 8; ++a) {
    for (int64_t b = -8; b < 8; ++b) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      Formula f;
      const int variables = f.variables();
      const SignedNumber x = SignedNumber::Constant(f, a);
      const SignedNumber y = SignedNumber::Constant(f, b);
      const std::vector<std::pair<SignedNumber, int64_t>> results = {
          {Add(f, x, y), a + b},
          {Max(f, x, y), std::max(a, b)},
          {Ite(f, kTrue, x, y), a},
          {Ite(f, kFalse, x, y), b},
      };
      for (const auto& [number, expected] : results) {
        EXPECT_EQ(ConstantValue(number), expected);
        EXPECT_EQ(number.width(), SignedWidthOf(expected));
      }
      // The multiplier is a natural number, so only the pairs with b from 0 up have a product to
      // check.
      if (b >= 0) {
        const SignedNumber product = Multiply(f, x, Number::Constant(f, static_cast<uint64_t>(b)));
        EXPECT_EQ(ConstantValue(product), a * b);
        EXPECT_EQ(product.width(), SignedWidthOf(a * b));
      }
      // MaxZero returns a natural, hence the unsigned comparison: -3 gives 0 and 5 gives 5.
      const Number clamped = MaxZero(f, x);
      EXPECT_EQ(ConstantValue(clamped), static_cast<uint64_t>(std::max<int64_t>(a, 0)));
      EXPECT_EQ(GreaterEqual(f, x, y), a >= b ? kTrue : kFalse);
      EXPECT_EQ(Greater(f, x, y), a > b ? kTrue : kFalse);
      EXPECT_EQ(Equal(f, x, y), a == b ? kTrue : kFalse);
      EXPECT_EQ(f.variables(), variables);
    }
  }
}

// The circuits over unknown bits, pinned to every pair of 4-bit values
// and, for the product, every 3-bit multiplier.
TEST(SatSignedNumbers, CircuitsComputeEveryPairOfValues) {
  for (int64_t a = -8; a < 8; ++a) {
    for (int64_t b = -8; b < 8; ++b) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      Formula f;
      const SignedNumber x = SignedNumber::Unknown(f, 4);
      const SignedNumber y = SignedNumber::Unknown(f, 4);
      const int condition = f.NewVariable();
      // For a negative odd sum the remainder is -1, not 1, so the test compares with 0.
      const bool condition_holds = (a + b) % 2 == 0;
      const SignedNumber sum = Add(f, x, y);
      const SignedNumber greater = Max(f, x, y);
      const SignedNumber chosen = Ite(f, condition, x, y);
      const Number clamped = MaxZero(f, x);
      const int at_least = GreaterEqual(f, x, y);
      const int above = Greater(f, x, y);
      const int same = Equal(f, x, y);
      // The sum runs from -16 to 14, which takes 5 bits. The clamped value is at most 7 and
      // carries no sign, so 3 bits do.
      EXPECT_EQ(sum.width(), 5);
      EXPECT_EQ(clamped.width(), 3);
      f.Require(Equal(f, x, SignedNumber::Constant(f, a)));
      f.Require(Equal(f, y, SignedNumber::Constant(f, b)));
      f.Require(condition_holds ? condition : -condition);
      ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
      EXPECT_EQ(ValueOf(f, x), a);
      EXPECT_EQ(ValueOf(f, sum), a + b);
      EXPECT_EQ(ValueOf(f, greater), std::max(a, b));
      EXPECT_EQ(ValueOf(f, chosen), condition_holds ? a : b);
      EXPECT_EQ(ValueOf(f, clamped), static_cast<uint64_t>(std::max<int64_t>(a, 0)));
      EXPECT_EQ(f.Value(at_least), a >= b);
      EXPECT_EQ(f.Value(above), a > b);
      EXPECT_EQ(f.Value(same), a == b);
    }
    // The product takes a natural as its second operand, so it has its own formula and its own
    // loop from 0 to 7.
    for (uint64_t c = 0; c < 8; ++c) {
      SCOPED_TRACE(std::to_string(a) + " times " + std::to_string(c));
      Formula f;
      const SignedNumber x = SignedNumber::Unknown(f, 4);
      const Number n = Number::Unknown(f, 3);
      const SignedNumber product = Multiply(f, x, n);
      // The products run from -8 * 7 = -56 to 49, and 7 bits cover -64 to 63.
      EXPECT_EQ(product.width(), 7);
      f.Require(Equal(f, x, SignedNumber::Constant(f, a)));
      f.Require(Equal(f, n, Number::Constant(f, c)));
      ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
      EXPECT_EQ(ValueOf(f, product), a * static_cast<int64_t>(c));
    }
  }
}

// Constraints on a signed 4-bit unknown x and a natural 3-bit unknown n
// have exactly the solutions of the arithmetic.
TEST(SatSignedNumbers, ConstraintsHaveExactlyTheirSolutions) {
  using S = SignedNumber;
  // As in the natural case, holds restates the constraint on plain integers; its second argument
  // is the natural n.
  struct Row {
    const char* what;
    std::function<int(Formula&, const S&, const Number&)> constraint;
    std::function<bool(int64_t, int64_t)> holds;
  };
  const auto c = [](Formula& f, int64_t value) { return S::Constant(f, value); };
  // A natural is made signed before it is added to or compared with a signed number. Multiply
  // takes the natural as it is.
  const auto u = [](Formula& f, const Number& n) { return S::FromUnsigned(f, n); };
  // Two rows have no solution: max(x, -5) is at least x and so never x - 2, and x - 8 is at most
  // -1.
  const std::vector<Row> rows = {
      {"x + -3 = 2", [&](Formula& f, const S& x, const Number&) { return Equal(f, Add(f, x, c(f, -3)), c(f, 2)); },
       [](int64_t x, int64_t) { return x - 3 == 2; }},
      {"x * n = -6", [&](Formula& f, const S& x, const Number& n) { return Equal(f, Multiply(f, x, n), c(f, -6)); },
       [](int64_t x, int64_t n) { return x * n == -6; }},
      {"x * n > n", [&](Formula& f, const S& x, const Number& n) { return Greater(f, Multiply(f, x, n), u(f, n)); },
       [](int64_t x, int64_t n) { return x * n > n; }},
      {"x >= n", [&](Formula& f, const S& x, const Number& n) { return GreaterEqual(f, x, u(f, n)); },
       [](int64_t x, int64_t n) { return x >= n; }},
      {"x < -n", [&](Formula& f, const S& x, const Number& n) {
         // States x < -n without a negation of n, as 0 > x + n.
         return Greater(f, c(f, 0), Add(f, x, u(f, n)));
       },
       [](int64_t x, int64_t n) { return x < -n; }},
      {"max(0, n - 1) = 0",
       [&](Formula& f, const S&, const Number& n) {
         return Equal(f, Max(f, Add(f, u(f, n), c(f, -1)), c(f, 0)), c(f, 0));
       },
       [](int64_t, int64_t n) { return std::max<int64_t>(0, n - 1) == 0; }},
      {"max(0, x) = n", [](Formula& f, const S& x, const Number& n) { return Equal(f, MaxZero(f, x), n); },
       [](int64_t x, int64_t n) { return std::max<int64_t>(0, x) == n; }},
      {"max(x, -5) = x + -2", [&](Formula& f, const S& x, const Number&) {
         return Equal(f, Max(f, x, c(f, -5)), Add(f, x, c(f, -2)));
       },
       [](int64_t x, int64_t) { return std::max<int64_t>(x, -5) == x - 2; }},
      {"x + -8 > 0", [&](Formula& f, const S& x, const Number&) { return Greater(f, Add(f, x, c(f, -8)), c(f, 0)); },
       [](int64_t x, int64_t) { return x - 8 > 0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::set<std::pair<int64_t, int64_t>> expected;
    // The reference covers the 16 signed values of x with the 8 values of n, 128 pairs.
    for (int64_t x = -8; x < 8; ++x) {
      for (int64_t n = 0; n < 8; ++n) {
        if (row.holds(x, n)) expected.emplace(x, n);
      }
    }
    Formula f;
    const SignedNumber x = SignedNumber::Unknown(f, 4);
    const Number n = Number::Unknown(f, 3);
    f.Require(row.constraint(f, x, n));
    EXPECT_EQ(AllSolutions(f, x, n), expected);
  }
}

// max(0, x - 1) over a natural x, as an interpretation with a negative
// constant uses it: both as a signed maximum and clamped to a natural.
TEST(SatSignedNumbers, MaxOfZeroAndXMinusOne) {
  for (uint64_t value = 0; value < 16; ++value) {
    SCOPED_TRACE(value);
    Formula f;
    const Number x = Number::Unknown(f, 4);
    // As a signed number the 4-bit x takes 5 bits, and adding -1 must not widen it further.
    const SignedNumber shifted = Add(f, SignedNumber::FromUnsigned(f, x), SignedNumber::Constant(f, -1));
    const SignedNumber as_signed = Max(f, shifted, SignedNumber::Constant(f, 0));
    const Number as_natural = MaxZero(f, shifted);
    EXPECT_EQ(shifted.width(), 5);  // x - 1 is from -1 to 14
    EXPECT_EQ(as_natural.width(), 4);
    f.Require(Equal(f, x, Number::Constant(f, value)));
    ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
    // Zero is its own case because the subtraction is unsigned: 0 - 1 would wrap to the largest
    // uint64_t.
    const uint64_t expected = value == 0 ? 0 : value - 1;
    EXPECT_EQ(ValueOf(f, as_signed), static_cast<int64_t>(expected));
    EXPECT_EQ(ValueOf(f, as_natural), expected);
  }
}

}  // namespace
}  // namespace prover::sat
