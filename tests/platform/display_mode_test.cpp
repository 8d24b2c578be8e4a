/*
 * Tests `choose_display_mode` on lists of offered modes for an 800x600 request at 60 Hz. The
 * result must be the index of a mode of exactly that size, or -1 when there is none. Among those
 * it prefers more bits per pixel, then the refresh rate nearest 60, keeping the earliest on a tie.
 */
#include "platform/common/display_mode.h"

#include <gtest/gtest.h>

namespace {

using platform::choose_display_mode;
using platform::ModeOffer;

struct ModeCase {
  const char* what;
  std::vector<ModeOffer> offers;
  int expected;
};

TEST(ChooseDisplayMode, ExactSizeDeepestColoursRefreshNearestSixty) {
  // Nearest refresh: 75, 59 and 72 lie 15, 1 and 12 from 60, so index 1 wins. On the tie, 50 and
  // 70 both lie 10 away and index 0 wins. A refresh of 0 is still chosen when it is the only mode
  // of that size.
  const ModeCase cases[] = {
      {"none offered", {}, -1},
      {"other sizes only", {{1024, 768, 32, 60}, {800, 601, 32, 60}}, -1},
      {"the one of that size", {{1024, 768, 32, 60}, {800, 600, 24, 75}}, 1},
      {"32 bits before 24", {{800, 600, 24, 60}, {800, 600, 32, 85}}, 1},
      {"24 bits before 16", {{800, 600, 16, 60}, {800, 600, 24, 85}}, 1},
      {"15 bits is not offered to us", {{800, 600, 15, 60}}, -1},
      {"nearest refresh", {{800, 600, 32, 75}, {800, 600, 32, 59}, {800, 600, 32, 72}}, 1},
      {"first on a tie", {{800, 600, 32, 50}, {800, 600, 32, 70}, {800, 600, 32, 50}}, 0},
      {"refresh unknown", {{800, 600, 32, 0}}, 0},
  };
  for (const ModeCase& c : cases) EXPECT_EQ(choose_display_mode(c.offers, 800, 600, 60), c.expected) << c.what;
}

}  // namespace
