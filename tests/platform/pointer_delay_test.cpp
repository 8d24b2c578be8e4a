/*
 * Tests `PointerDelay`, which holds pointer reports for a fixed time, here 200. `release(now)`
 * returns the newest report whose time plus the hold has passed and drops the older ones that were
 * also due. It returns nothing while no report is due. `clear` drops everything held.
 */
#include "platform/common/pointer_delay.h"

#include <gtest/gtest.h>

namespace {

using platform::PointerDelay;

TEST(PointerDelay, EachReportComesOutAfterTheHoldWithItsSpacingKept) {
  PointerDelay delay(200);
  EXPECT_FALSE(delay.release(0).has_value());
  delay.add({0, 1, 2});
  delay.add({16, 3, 4});
  delay.add({40, 5, 6});
  // The report made at 0 falls due at exactly 200, so at 199 nothing is released.
  EXPECT_FALSE(delay.release(199).has_value());
  auto released = delay.release(200);
  ASSERT_TRUE(released.has_value());
  EXPECT_EQ(released->x, 1);
  // Two due at once: the later one is where the pointer was.
  released = delay.release(240);
  ASSERT_TRUE(released.has_value());
  EXPECT_EQ(released->x, 5);
  EXPECT_EQ(released->y, 6);
  EXPECT_TRUE(delay.empty());
  EXPECT_FALSE(delay.release(1000).has_value());
}

TEST(PointerDelay, ClearedReportsNeverComeOut) {
  PointerDelay delay(200);
  delay.add({0, 800, 300});
  delay.clear();
  EXPECT_TRUE(delay.empty());
  EXPECT_FALSE(delay.release(500).has_value());
  delay.add({600, 7, 8});
  // After `clear`, a new report made at 600 is due at 800 like any other.
  EXPECT_EQ(delay.release(800)->x, 7);
}

}  // namespace
