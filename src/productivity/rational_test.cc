/*
 * Checks that fractions reduce and compare by value, and that a result out of range stays invalid
 * through later operations.
 */
#include "productivity/rational.h"

#include <gtest/gtest.h>

namespace stream2trs {
namespace {

TEST(Rational, ReducesAndCompares) {
  EXPECT_EQ(Rational::Fraction(6, -4).Text(), "-3/2");
  EXPECT_EQ((Rational::Fraction(1, 2) + Rational::Fraction(1, 3)).Text(), "5/6");
  EXPECT_EQ((Rational(3) * Rational::Fraction(2, 3)).Text(), "2");
  EXPECT_TRUE(Rational::Fraction(1, 3) < Rational::Fraction(1, 2));
  EXPECT_TRUE(Rational(2) <= Rational::Fraction(4, 2));
}

TEST(Rational, WhatDoesNotFitIsInvalidAndNeverCompares) {
  // Both factors fit, but the product 2^32 is past the limit of 2^30.
  const Rational big = Rational(int64_t{1} << 29) * Rational(8);
  EXPECT_FALSE(big.Valid());
  EXPECT_FALSE((big + Rational(1)).Valid());
  // Here the constructor itself refuses the value, without any arithmetic.
  EXPECT_FALSE(Rational(int64_t{1} << 40).Valid());
  EXPECT_FALSE(Rational::Fraction(1, 0).Valid());
  EXPECT_FALSE(big < Rational(0));
  EXPECT_FALSE(Rational(0) <= big);
  EXPECT_FALSE(big == big);
  EXPECT_EQ(big.Text(), "invalid");
}

}  // namespace
}  // namespace stream2trs
