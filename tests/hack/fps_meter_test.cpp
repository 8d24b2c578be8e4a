#include "hack/fps_meter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::chrono::milliseconds;

// Two measured seconds: 60 frames with a quarter of the time busy, then 30 frames with all
// of it. Each figure appears once its second is over, and not before.
TEST(FpsMeter, FramesAndLoadOfEachSecond) {
  FpsMeter meter;
  const FpsMeter::Clock::time_point start{};
  EXPECT_FALSE(meter.count_frame(start, 3.0));
  for (int frame = 1; frame < 60; ++frame)
    EXPECT_FALSE(meter.count_frame(start + milliseconds(frame * 1000 / 60), 3.0));
  EXPECT_EQ(meter.lines()[0], "FPS:");
  EXPECT_EQ(meter.lines()[1], "Load:");

  EXPECT_TRUE(meter.count_frame(start + milliseconds(1000), 3.25));
  EXPECT_EQ(meter.lines()[0], "FPS: 60.0");
  EXPECT_EQ(meter.lines()[1], "Load: 25.0%");

  for (int frame = 1; frame < 30; ++frame)
    EXPECT_FALSE(meter.count_frame(start + milliseconds(1000 + frame * 1000 / 30), 3.5));
  EXPECT_TRUE(meter.count_frame(start + milliseconds(2000), 4.25));
  EXPECT_EQ(meter.lines()[0], "FPS: 30.0");
  EXPECT_EQ(meter.lines()[1], "Load: 100.0%");
  for (const std::string& line : meter.lines())
    EXPECT_LE(static_cast<int>(line.size()), FpsMeter::kColumns) << line;
}

}  // namespace
