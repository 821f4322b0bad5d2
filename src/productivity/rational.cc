/*
 * Does exact arithmetic on fractions whose parts stay within 2^30 in size. The four operators
 * cross-multiply in int64_t and hand the raw parts to Reduced, which fixes the sign, cancels the
 * common factor and gives up on a part that is still too large. Operators and comparisons test
 * validity before they use the stored parts, so an invalid operand passes its state on.
 */
#include "productivity/rational.h"

namespace stream2trs {
namespace {

// Small enough that a sum of two products of two parts fits int64_t, and
// far above any bound that a specification asks for.
constexpr int64_t kLargest = int64_t{1} << 30;

// Euclid's algorithm on absolute values. Gcd(0, d) is d for a positive d, which is how Reduced
// turns 0/7 into 0/1.
int64_t Gcd(int64_t a, int64_t b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const int64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

}  // namespace

// An integer out of range still lands in numerator_, so the operators must look at valid_ before
// they multiply.
Rational::Rational(int64_t integer) : numerator_(integer), valid_(integer <= kLargest && integer >= -kLargest) {}

Rational Rational::Invalid() {
  Rational r;
  r.valid_ = false;
  return r;
}

Rational Rational::Reduced(int64_t numerator, int64_t denominator) {
  if (denominator == 0) return Invalid();
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const int64_t g = Gcd(numerator, denominator);
  if (g > 1) {
    numerator /= g;
    denominator /= g;
  }
  // Tested only after cancelling, so 2^31/2 is kept as 2^30/1. The denominator is positive by now
  // and needs no lower limit.
  if (numerator > kLargest || numerator < -kLargest || denominator > kLargest) return Invalid();
  Rational r;
  r.numerator_ = static_cast<int64_t>(numerator);
  r.denominator_ = static_cast<int64_t>(denominator);
  return r;
}

Rational Rational::Fraction(int64_t numerator, int64_t denominator) { return Reduced(numerator, denominator); }

Rational operator+(const Rational& a, const Rational& b) {
  if (!a.valid_ || !b.valid_) return Rational::Invalid();
  return Rational::Reduced(static_cast<int64_t>(a.numerator_) * b.denominator_ +
                               static_cast<int64_t>(b.numerator_) * a.denominator_,
                           static_cast<int64_t>(a.denominator_) * b.denominator_);
}

Rational operator-(const Rational& a, const Rational& b) {
  if (!a.valid_ || !b.valid_) return Rational::Invalid();
  return Rational::Reduced(static_cast<int64_t>(a.numerator_) * b.denominator_ -
                               static_cast<int64_t>(b.numerator_) * a.denominator_,
                           static_cast<int64_t>(a.denominator_) * b.denominator_);
}

Rational operator*(const Rational& a, const Rational& b) {
  if (!a.valid_ || !b.valid_) return Rational::Invalid();
  return Rational::Reduced(static_cast<int64_t>(a.numerator_) * b.numerator_,
                           static_cast<int64_t>(a.denominator_) * b.denominator_);
}

// A zero divisor makes the new denominator 0, which Reduced answers with Invalid(). The sign of a
// negative divisor is moved there too: (1/2) / (-3/4) gives 4/-6 and then -2/3.
Rational operator/(const Rational& a, const Rational& b) {
  if (!a.valid_ || !b.valid_) return Rational::Invalid();
  return Rational::Reduced(static_cast<int64_t>(a.numerator_) * b.denominator_,
                           static_cast<int64_t>(a.denominator_) * b.numerator_);
}

// Denominators are positive, so cross-multiplying keeps the direction of the inequality.
bool operator<(const Rational& a, const Rational& b) {
  if (!a.valid_ || !b.valid_) return false;
  return static_cast<int64_t>(a.numerator_) * b.denominator_ < static_cast<int64_t>(b.numerator_) * a.denominator_;
}

// Must not become !(b < a), which would hold when a side is invalid.
bool operator<=(const Rational& a, const Rational& b) {
  if (!a.valid_ || !b.valid_) return false;
  return static_cast<int64_t>(a.numerator_) * b.denominator_ <= static_cast<int64_t>(b.numerator_) * a.denominator_;
}

// Comparing the parts is enough because the reduced form of a value is unique.
bool operator==(const Rational& a, const Rational& b) {
  return a.valid_ && b.valid_ && a.numerator_ == b.numerator_ && a.denominator_ == b.denominator_;
}

std::string Rational::Text() const {
  if (!valid_) return "invalid";
  if (denominator_ == 1) return std::to_string(numerator_);
  return std::to_string(numerator_) + "/" + std::to_string(denominator_);
}

}  // namespace stream2trs
