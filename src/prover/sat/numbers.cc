#include "prover/sat/numbers.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace prover::sat {
namespace {

using Bits = std::vector<int>;

// The first `width` bits of a number, those above its own width included.
template <typename N>
Bits Extended(const N& n, int width) {
  Bits bits;
  for (int i = 0; i < width; ++i) bits.push_back(n.bit(i));
  return bits;
}

// a + b modulo 2^width, for operands of `width` bits: a ripple of full
// adders whose last carry is dropped, which the callers size so that it is
// always zero (or, for two's complement, meaningless).
Bits AddModulo(Formula& f, const Bits& a, const Bits& b, int width) {
  Bits sum;
  int carry = kFalse;
  for (int i = 0; i < width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const int differ = f.Xor(a.at(at), b.at(at));
    sum.push_back(f.Xor(differ, carry));
    // Where the bits differ the carry passes on, where they agree it is
    // either of them.
    carry = f.Ite(differ, carry, a.at(at));
  }
  return sum;
}

// a >= b (from `start` = kTrue) or a > b (from kFalse) on natural numbers
// of equal width: the most significant bit where they differ decides.
int AtLeast(Formula& f, const Bits& a, const Bits& b, int start) {
  int result = start;
  for (std::size_t i = 0; i < a.size(); ++i) {
    result = f.Ite(f.Xor(a.at(i), b.at(i)), a.at(i), result);
  }
  return result;
}

int SameBits(Formula& f, const Bits& a, const Bits& b) {
  Bits same;
  for (std::size_t i = 0; i < a.size(); ++i) same.push_back(f.Iff(a.at(i), b.at(i)));
  return f.AndAll(same);
}

// The bits of a signed number of `width` bits as an offset natural number
// (the value plus 2^(width-1)), whose order is the same.
Bits Offset(const SignedNumber& n, int width) {
  Bits bits = Extended(n, width);
  bits.at(bits.size() - 1) = -bits.at(bits.size() - 1);
  return bits;
}

// Numbers hold literals of a formula only, so that negating a bit is
// always defined.
void CheckBits(const Formula& f, const Bits& bits) {
  for (const int lit : bits) {
    if (!f.IsLiteral(lit)) throw std::logic_error("a bit that is no literal of the formula");
  }
}

void CheckCondition(const Formula& f, int condition) {
  if (!f.IsLiteral(condition)) throw std::logic_error("a condition that is no literal of the formula");
}

std::optional<uint64_t> BitsValue(const Formula& f, const Bits& bits) {
  if (!f.has_model() || bits.size() > static_cast<std::size_t>(kMaxBits)) return std::nullopt;
  uint64_t value = 0;
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (f.Value(bits.at(i))) value |= uint64_t{1} << i;
  }
  return value;
}

}  // namespace

Number Number::Constant(Formula& f, uint64_t value) {
  if ((value >> kMaxBits) != 0) {
    f.SetOverflowed();
    return Number();
  }
  Bits bits;
  for (int i = 0; i < kMaxBits; ++i) bits.push_back(((value >> i) & 1) != 0 ? kTrue : kFalse);
  return FromBits(f, std::move(bits));
}

Number Number::Unknown(Formula& f, int bits) {
  if (bits < 0) throw std::invalid_argument("a number of fewer than no bits");
  if (bits > kMaxBits) {
    f.SetOverflowed();
    return Number();
  }
  Bits fresh;
  for (int i = 0; i < bits; ++i) fresh.push_back(f.NewVariable());
  return FromBits(f, std::move(fresh));
}

Number Number::FromBits(Formula& f, std::vector<int> bits) {
  CheckBits(f, bits);
  while (!bits.empty() && bits.back() == kFalse) bits.pop_back();
  Number n;
  if (bits.size() > static_cast<std::size_t>(kMaxBits)) {
    f.SetOverflowed();
    return n;
  }
  n.bits_ = std::move(bits);
  return n;
}

int Number::bit(int i) const {
  if (i < 0) throw std::out_of_range("a bit below the least significant");
  return i < width() ? bits_.at(static_cast<std::size_t>(i)) : kFalse;
}

SignedNumber SignedNumber::Constant(Formula& f, int64_t value) {
  constexpr int64_t kLimit = int64_t{1} << (kMaxBits - 1);
  if (value < -kLimit || value >= kLimit) {
    f.SetOverflowed();
    return SignedNumber();
  }
  const auto pattern = static_cast<uint64_t>(value);
  Bits bits;
  for (int i = 0; i < kMaxBits; ++i) bits.push_back(((pattern >> i) & 1) != 0 ? kTrue : kFalse);
  return FromBits(f, std::move(bits));
}

SignedNumber SignedNumber::Unknown(Formula& f, int bits) {
  if (bits < 1) throw std::invalid_argument("a signed number needs a bit for its sign");
  if (bits > kMaxBits) {
    f.SetOverflowed();
    return SignedNumber();
  }
  Bits fresh;
  for (int i = 0; i < bits; ++i) fresh.push_back(f.NewVariable());
  return FromBits(f, std::move(fresh));
}

SignedNumber SignedNumber::FromUnsigned(Formula& f, const Number& n) {
  Bits bits = n.bits();
  bits.push_back(kFalse);
  return FromBits(f, std::move(bits));
}

SignedNumber SignedNumber::FromBits(Formula& f, std::vector<int> bits) {
  if (bits.empty()) throw std::invalid_argument("a signed number needs a bit for its sign");
  CheckBits(f, bits);
  // A top bit equal to the one below it repeats the sign.
  while (bits.size() >= 2 && bits.at(bits.size() - 1) == bits.at(bits.size() - 2)) bits.pop_back();
  SignedNumber n;
  if (bits.size() > static_cast<std::size_t>(kMaxBits)) {
    f.SetOverflowed();
    return n;
  }
  n.bits_ = std::move(bits);
  return n;
}

int SignedNumber::bit(int i) const {
  if (i < 0) throw std::out_of_range("a bit below the least significant");
  return i < width() ? bits_.at(static_cast<std::size_t>(i)) : sign();
}

Number Add(Formula& f, const Number& a, const Number& b) {
  if (f.overflowed()) return Number();
  const int width = std::max(a.width(), b.width()) + 1;
  return Number::FromBits(f, AddModulo(f, Extended(a, width), Extended(b, width), width));
}

Number Multiply(Formula& f, const Number& a, const Number& b) {
  if (f.overflowed()) return Number();
  // Shift and add: the product never needs more than the bits of both.
  const int width = a.width() + b.width();
  Bits product(static_cast<std::size_t>(width), kFalse);
  for (int j = 0; j < b.width(); ++j) {
    const int multiplier = b.bit(j);
    if (multiplier == kFalse) continue;
    Bits partial(static_cast<std::size_t>(width), kFalse);
    for (int i = 0; i < a.width(); ++i) {
      partial.at(static_cast<std::size_t>(i + j)) = f.And(a.bit(i), multiplier);
    }
    product = AddModulo(f, product, partial, width);
  }
  return Number::FromBits(f, std::move(product));
}

Number Ite(Formula& f, int condition, const Number& a, const Number& b) {
  CheckCondition(f, condition);
  if (f.overflowed()) return Number();
  Bits bits;
  for (int i = 0; i < std::max(a.width(), b.width()); ++i) {
    bits.push_back(f.Ite(condition, a.bit(i), b.bit(i)));
  }
  return Number::FromBits(f, std::move(bits));
}

Number Max(Formula& f, const Number& a, const Number& b) {
  return Ite(f, GreaterEqual(f, a, b), a, b);
}

int GreaterEqual(Formula& f, const Number& a, const Number& b) {
  const int width = std::max(a.width(), b.width());
  return AtLeast(f, Extended(a, width), Extended(b, width), kTrue);
}

int Greater(Formula& f, const Number& a, const Number& b) {
  const int width = std::max(a.width(), b.width());
  return AtLeast(f, Extended(a, width), Extended(b, width), kFalse);
}

int Equal(Formula& f, const Number& a, const Number& b) {
  const int width = std::max(a.width(), b.width());
  return SameBits(f, Extended(a, width), Extended(b, width));
}

std::optional<uint64_t> ValueOf(const Formula& f, const Number& n) {
  return BitsValue(f, n.bits());
}

SignedNumber Add(Formula& f, const SignedNumber& a, const SignedNumber& b) {
  if (f.overflowed()) return SignedNumber();
  const int width = std::max(a.width(), b.width()) + 1;
  return SignedNumber::FromBits(f, AddModulo(f, Extended(a, width), Extended(b, width), width));
}

SignedNumber Multiply(Formula& f, const SignedNumber& a, const Number& b) {
  if (f.overflowed()) return SignedNumber();
  // Shift and add modulo 2^width: each partial product is `a` sign-extended
  // to the full width, and |a * b| < 2^(width-1), so the sum modulo 2^width
  // is the product in two's complement.
  const int width = a.width() + b.width();
  Bits product(static_cast<std::size_t>(width), kFalse);
  for (int j = 0; j < b.width(); ++j) {
    const int multiplier = b.bit(j);
    if (multiplier == kFalse) continue;
    Bits partial(static_cast<std::size_t>(width), kFalse);
    for (int i = j; i < width; ++i) {
      partial.at(static_cast<std::size_t>(i)) = f.And(a.bit(i - j), multiplier);
    }
    product = AddModulo(f, product, partial, width);
  }
  if (product.empty()) return SignedNumber();
  return SignedNumber::FromBits(f, std::move(product));
}

SignedNumber Ite(Formula& f, int condition, const SignedNumber& a, const SignedNumber& b) {
  CheckCondition(f, condition);
  if (f.overflowed()) return SignedNumber();
  Bits bits;
  for (int i = 0; i < std::max(a.width(), b.width()); ++i) {
    bits.push_back(f.Ite(condition, a.bit(i), b.bit(i)));
  }
  return SignedNumber::FromBits(f, std::move(bits));
}

SignedNumber Max(Formula& f, const SignedNumber& a, const SignedNumber& b) {
  return Ite(f, GreaterEqual(f, a, b), a, b);
}

int GreaterEqual(Formula& f, const SignedNumber& a, const SignedNumber& b) {
  const int width = std::max(a.width(), b.width());
  return AtLeast(f, Offset(a, width), Offset(b, width), kTrue);
}

int Greater(Formula& f, const SignedNumber& a, const SignedNumber& b) {
  const int width = std::max(a.width(), b.width());
  return AtLeast(f, Offset(a, width), Offset(b, width), kFalse);
}

int Equal(Formula& f, const SignedNumber& a, const SignedNumber& b) {
  const int width = std::max(a.width(), b.width());
  return SameBits(f, Extended(a, width), Extended(b, width));
}

Number MaxZero(Formula& f, const SignedNumber& a) {
  if (f.overflowed()) return Number();
  const int positive = -a.sign();
  Bits bits;
  for (int i = 0; i + 1 < a.width(); ++i) bits.push_back(f.And(a.bit(i), positive));
  return Number::FromBits(f, std::move(bits));
}

std::optional<int64_t> ValueOf(const Formula& f, const SignedNumber& n) {
  std::optional<uint64_t> pattern = BitsValue(f, n.bits());
  if (!pattern) return std::nullopt;
  // The sign fills the bits above the width, which is below 64.
  if (f.Value(n.sign())) *pattern |= ~uint64_t{0} << n.width();
  return static_cast<int64_t>(*pattern);
}

}  // namespace prover::sat
