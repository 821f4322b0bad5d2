// Exact fractions for the bounds of production. A result that does not fit
// is invalid, and so is everything computed from it: a comparison with an
// invalid number never holds, so an overflow can only lose a proof.
#pragma once

#include <cstdint>
#include <string>

namespace stream2trs {

class Rational {
 public:
  Rational() = default;
  Rational(int64_t integer);  // NOLINT: an integer is a fraction
  static Rational Fraction(int64_t numerator, int64_t denominator);
  static Rational Invalid();

  bool Valid() const { return valid_; }
  int64_t Numerator() const { return numerator_; }
  int64_t Denominator() const { return denominator_; }

  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  friend Rational operator/(const Rational& a, const Rational& b);

  // Each false where either side is invalid.
  friend bool operator<(const Rational& a, const Rational& b);
  friend bool operator<=(const Rational& a, const Rational& b);
  friend bool operator==(const Rational& a, const Rational& b);
  bool IsNegative() const { return valid_ && numerator_ < 0; }
  bool IsPositive() const { return valid_ && numerator_ > 0; }
  bool IsZero() const { return valid_ && numerator_ == 0; }

  // "3", "-1/2", "invalid".
  std::string Text() const;

 private:
  // Reduced, with a positive denominator; or invalid when a part is past
  // the largest that the arithmetic keeps exact.
  static Rational Reduced(int64_t numerator, int64_t denominator);

  int64_t numerator_ = 0;
  int64_t denominator_ = 1;
  bool valid_ = true;
};

}  // namespace stream2trs
