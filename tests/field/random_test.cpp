/*
 * Tests of the platform random service. They check that random_int yields every value between its
 * bounds, in either order and across the whole int32 span, and that random_real stays in a
 * half-open range that also swaps reversed bounds. They also check that equal real bounds return
 * that value, and that seed_random replays a sequence while ignoring the seed's top bit.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace {

// With three values, each one stays unseen with probability (2/3)^2000, so a missed value means a
// real gap.
constexpr int kDraws = 2000;

TEST(RandomInt, DrawsEveryValueBetweenTheBoundsInEitherOrder) {
  const struct {
    std::int32_t lo;
    std::int32_t hi;
    std::set<std::int32_t> values;
  } cases[] = {
      {0, 2, {0, 1, 2}},
      {5, 3, {3, 4, 5}},
      {-1, 1, {-1, 0, 1}},
      {7, 7, {7}},
  };
  // One seed for all cases, so any failure repeats run after run.
  platform::seed_random(1);
  for (const auto& c : cases) {
    std::set<std::int32_t> seen;
    for (int n = 0; n < kDraws; ++n) seen.insert(platform::random_int(c.lo, c.hi));
    EXPECT_EQ(seen, c.values) << c.lo << " to " << c.hi;
  }
}

TEST(RandomInt, TheWholeRangeStaysInRange) {
  platform::seed_random(2);
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  bool negative = false;
  bool positive = false;
  for (int n = 0; n < kDraws; ++n) {
    // Reversed bounds over the full range: the span holds 2^32 values, which is more than int32
    // can count.
    const std::int32_t value = platform::random_int(kMax, kMin);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomReal, StaysInTheHalfOpenRangeAndSwapsReversedBounds) {
  const struct {
    double lo;
    double hi;
    double least;     // included
    double greatest;  // excluded
  } cases[] = {
      {-3.0, 3.0, -3.0, 3.0},
      {3.0, -3.0, -3.0, 3.0},  // hi + u * (lo - hi)
      {0.0, 0.5, 0.0, 0.5},
  };
  platform::seed_random(3);
  for (const auto& c : cases) {
    // Each starts at the far end, so the first draw replaces both.
    double low = c.greatest;
    double high = c.least;
    for (int n = 0; n < kDraws; ++n) {
      const double value = platform::random_real(c.lo, c.hi);
      ASSERT_GE(value, c.least);
      ASSERT_LT(value, c.greatest);
      low = std::min(low, value);
      high = std::max(high, value);
    }
    // Spread over the range, not stuck at one end.
    const double quarter = (c.greatest - c.least) / 4;
    // For -3 to 3 the quarter is 1.5, so some draw must fall below -1.5 and some above 1.5.
    EXPECT_LT(low, c.least + quarter);
    EXPECT_GT(high, c.greatest - quarter);
  }
}

TEST(RandomReal, EqualBoundsGiveThatValue) {
  for (const double value : {0.0, -0.0, 2.5, -60.0})
    EXPECT_EQ(platform::random_real(value, value), value);
}

TEST(SeedRandom, RepeatsTheSequenceAndIgnoresTheTopBit) {
  const auto draws = [](std::int32_t seed) {
    platform::seed_random(seed);
    std::vector<std::int32_t> values;
    for (int n = 0; n < 8; ++n) values.push_back(platform::random_int(0, 1000000));
    return values;
  };
  EXPECT_EQ(draws(12345), draws(12345));
  // Setting bit 31 of 12345 must give the same eight draws as 12345 itself.
  EXPECT_EQ(draws(12345), draws(static_cast<std::int32_t>(12345u | 0x80000000u)));
  EXPECT_NE(draws(12345), draws(12346));
}

}  // namespace
