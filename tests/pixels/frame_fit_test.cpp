/*
 * Tests the mapping between a frame and the window it is scaled into. `fit_frame` gives a uniform
 * scale, a centring origin and an anchor. `window_to_frame_x`/`_y` turn window positions into
 * frame pixels, clamped to the frame, and `frame_to_window_x`/`_y` go back. The anchor must read
 * the frame's centre, and frame pixels must survive a round trip.
 */
#include "pixels/frame_fit.h"

#include <gtest/gtest.h>

namespace {

using pixels::fit_frame;
using pixels::frame_to_window_x;
using pixels::frame_to_window_y;
using pixels::FrameFit;
using pixels::window_to_frame_x;
using pixels::window_to_frame_y;

struct FitCase {
  int frame_width, frame_height, window_width, window_height;
  double scale;
  int origin_x, origin_y;
};

TEST(FrameFit, ScalesToFitAndCentres) {
  // Worked examples: 800x600 in 1920x1080 scales by min(2.4, 1.8) = 1.8, giving 1440 columns and
  // (1920 - 1440) / 2 = 240 on each side. 1920x1080 in 1024x768 scales by 1024 / 1920, giving 576
  // rows and origin_y (768 - 576) / 2 = 96. 803x603 is limited by height and fills about 1022.7 of
  // 1024 columns, so origin_x is 1.
  const FitCase cases[] = {
      {800, 600, 800, 600, 1.0, 0, 0},
      {800, 600, 1024, 768, 1.28, 0, 0},
      {800, 600, 1920, 1080, 1.8, 240, 0},
      {803, 603, 1024, 768, 768.0 / 603, 1, 0},
      {1920, 1080, 1024, 768, 1024.0 / 1920, 0, 96},
  };
  for (const FitCase& c : cases) {
    const pixels::FrameFit fit =
        pixels::fit_frame(c.frame_width, c.frame_height, c.window_width, c.window_height);
    SCOPED_TRACE(testing::Message() << c.frame_width << "x" << c.frame_height << " in "
                                    << c.window_width << "x" << c.window_height);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.origin_x, c.origin_x);
    EXPECT_EQ(fit.origin_y, c.origin_y);
    // The pointer put on the anchor reads the centre exactly, the exit arming depends on it.
    EXPECT_EQ(pixels::window_to_frame_x(fit, fit.anchor_x), c.frame_width / 2);
    EXPECT_EQ(pixels::window_to_frame_y(fit, fit.anchor_y), c.frame_height / 2);
    // Far outside positions are held to the frame.
    EXPECT_EQ(pixels::window_to_frame_x(fit, -5000), 0);
    // A position 5000 pixels down lies far below any of these windows, so it reads as the last
    // frame row.
    EXPECT_EQ(pixels::window_to_frame_y(fit, 5000), c.frame_height - 1);
  }
}

TEST(FrameFit, PointerPositionsAreFramePixelsWhenTheWindowIsTheFrame) {
  const pixels::FrameFit fit = pixels::fit_frame(803, 603, 803, 603);
  // At scale 1 with origin 0, every window column is the same frame column, including both edges
  // and the columns around the odd width's centre.
  for (int x : {0, 1, 390, 401, 402, 412, 802}) EXPECT_EQ(pixels::window_to_frame_x(fit, x), x);
  for (int y : {0, 301, 602}) EXPECT_EQ(pixels::window_to_frame_y(fit, y), y);
}

TEST(FrameFit, MovementScalesWithTheFrame) {
  // Two window pixels per frame pixel: eleven frame pixels of movement are 22 window pixels.
  const pixels::FrameFit fit = pixels::fit_frame(400, 300, 800, 600);
  // Movement is measured from the anchor, so rounding of the anchor itself cancels out; upward
  // movement gives a negative difference.
  EXPECT_EQ(pixels::window_to_frame_x(fit, fit.anchor_x + 22) -
                pixels::window_to_frame_x(fit, fit.anchor_x),
            11);
  EXPECT_EQ(pixels::window_to_frame_y(fit, fit.anchor_y - 20) -
                pixels::window_to_frame_y(fit, fit.anchor_y),
            -10);
}

TEST(FrameFit, FramePixelsGoToTheWindowAndBack) {
  const FitCase cases[] = {
      {800, 600, 800, 600, 0, 0, 0},
      {800, 600, 1024, 768, 0, 0, 0},
      {320, 240, 1024, 768, 0, 0, 0},
      {803, 603, 1920, 1080, 0, 0, 0},
  };
  for (const FitCase& c : cases) {
    const pixels::FrameFit fit =
        pixels::fit_frame(c.frame_width, c.frame_height, c.window_width, c.window_height);
    SCOPED_TRACE(testing::Message() << c.frame_width << "x" << c.frame_height << " in "
                                    << c.window_width << "x" << c.window_height);
    // The frame's centre pixel must land exactly on the anchor, the inverse of the check in
    // ScalesToFitAndCentres.
    EXPECT_EQ(pixels::frame_to_window_x(fit, c.frame_width / 2), fit.anchor_x);
    EXPECT_EQ(pixels::frame_to_window_y(fit, c.frame_height / 2), fit.anchor_y);
    // Edge, first and interior pixels must come back unchanged after going to the window and back,
    // both when enlarging and at scale 1.
    for (int x : {0, 1, c.frame_width / 3, c.frame_width - 1})
      EXPECT_EQ(pixels::window_to_frame_x(fit, pixels::frame_to_window_x(fit, x)), x);
    for (int y : {0, c.frame_height / 2 + 7, c.frame_height - 1})
      EXPECT_EQ(pixels::window_to_frame_y(fit, pixels::frame_to_window_y(fit, y)), y);
  }
}

}  // namespace
