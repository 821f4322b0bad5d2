// Numbers whose bits are literals of a Formula, least significant bit
// first, so that a processor states arithmetic constraints rather than
// clauses. Operations widen instead of wrapping: a sum is one bit wider than
// its wider operand, a product as wide as both operands together, and a
// result then drops its top bits that are constant zero (or, for a signed
// number, copies of the sign). Constant bits fold, so arithmetic on
// constants makes no variable at all.
//
// A result wider than kMaxBits is not made: the formula is marked
// overflowed (Solve then answers kUnknown) and the result is zero.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "prover/sat/formula.h"

namespace prover::sat {

// Every value, and the sum or difference of two, fits in an int64_t.
inline constexpr int kMaxBits = 62;

// A natural number.
class Number {
 public:
  // Zero, of no bits.
  Number() = default;

  // `value` in as few constant bits as it needs.
  static Number Constant(Formula& f, uint64_t value);
  // A number of `bits` fresh bits, from 0 to 2^bits - 1.
  static Number Unknown(Formula& f, int bits);
  // The number whose bits are `bits`, least significant first.
  static Number FromBits(Formula& f, std::vector<int> bits);

  int width() const { return static_cast<int>(bits_.size()); }
  // Bit `i` (from 0); kFalse at and above the width.
  int bit(int i) const;
  const std::vector<int>& bits() const { return bits_; }

 private:
  std::vector<int> bits_;
};

// A whole number in two's complement: the top bit is the sign, of weight
// -2^(width-1). The width is at least 1; a bit above it is a copy of the
// sign.
class SignedNumber {
 public:
  // Zero, of one bit.
  SignedNumber() : bits_{kFalse} {}

  static SignedNumber Constant(Formula& f, int64_t value);
  // A number of `bits` fresh bits (at least 1), from -2^(bits-1) to
  // 2^(bits-1) - 1.
  static SignedNumber Unknown(Formula& f, int bits);
  // The same value as `n`, one bit wider for the sign.
  static SignedNumber FromUnsigned(Formula& f, const Number& n);
  // The number whose two's complement bits are `bits` (at least one).
  static SignedNumber FromBits(Formula& f, std::vector<int> bits);

  int width() const { return static_cast<int>(bits_.size()); }
  // Bit `i` (from 0); the sign at and above the width.
  int bit(int i) const;
  int sign() const { return bits_.at(bits_.size() - 1); }
  const std::vector<int>& bits() const { return bits_; }

 private:
  std::vector<int> bits_;
};

// a + b, and a * b, exact.
Number Add(Formula& f, const Number& a, const Number& b);
Number Multiply(Formula& f, const Number& a, const Number& b);
// The greater of a and b.
Number Max(Formula& f, const Number& a, const Number& b);
// `a` where `condition` holds, else `b`.
Number Ite(Formula& f, int condition, const Number& a, const Number& b);
// Literals for a >= b, a > b and a = b.
int GreaterEqual(Formula& f, const Number& a, const Number& b);
int Greater(Formula& f, const Number& a, const Number& b);
int Equal(Formula& f, const Number& a, const Number& b);
// The value of `n` in the model of `f`; none without a model or past
// kMaxBits bits.
std::optional<uint64_t> ValueOf(const Formula& f, const Number& n);

// The same on signed numbers; a product multiplies by a natural number.
SignedNumber Add(Formula& f, const SignedNumber& a, const SignedNumber& b);
SignedNumber Multiply(Formula& f, const SignedNumber& a, const Number& b);
SignedNumber Max(Formula& f, const SignedNumber& a, const SignedNumber& b);
SignedNumber Ite(Formula& f, int condition, const SignedNumber& a, const SignedNumber& b);
int GreaterEqual(Formula& f, const SignedNumber& a, const SignedNumber& b);
int Greater(Formula& f, const SignedNumber& a, const SignedNumber& b);
int Equal(Formula& f, const SignedNumber& a, const SignedNumber& b);
// max(0, a), as a natural number one bit narrower than `a`.
Number MaxZero(Formula& f, const SignedNumber& a);
std::optional<int64_t> ValueOf(const Formula& f, const SignedNumber& n);

}  // namespace prover::sat
