#include "platform/common/polled_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::fit_frame;
using platform::PolledInput;

TEST(PolledInput, CharactersComeOutInArrivalOrderUpToAFullQueue) {
  PolledInput input;
  input.reset(fit_frame(800, 600, 800, 600), 400, 300);
  input.type('a');
  input.type(0);  // a key that produces no character
  input.type(27);
  EXPECT_EQ(input.take_character(), 'a');
  EXPECT_EQ(input.take_character(), 27);
  EXPECT_EQ(input.take_character(), 0);

  for (std::int32_t n = 1; n <= 300; ++n) input.type(n);
  std::vector<std::int32_t> taken;
  while (const std::int32_t character = input.take_character()) taken.push_back(character);
  ASSERT_EQ(taken.size(), 256u);
  EXPECT_EQ(taken.front(), 1);
  EXPECT_EQ(taken.back(), 256);
}

TEST(PolledInput, AClickShorterThanAFrameCountsOnce) {
  struct Case {
    const char* name;
    bool press, release;
    std::vector<bool> queries;  // successive take_held(1)
  };
  const Case cases[] = {
      {"untouched", false, false, {false}},
      {"held", true, false, {true, true}},
      {"clicked between two queries", true, true, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolledInput input;
    input.reset(fit_frame(800, 600, 800, 600), 0, 0);
    if (c.press) input.press(1);
    if (c.release) input.release(1);
    for (const bool expected : c.queries) EXPECT_EQ(input.take_held(1), expected);
    EXPECT_FALSE(input.take_held(2));
  }
  PolledInput input;
  input.press(0);
  input.press(9);
  EXPECT_FALSE(input.take_held(0));
  EXPECT_FALSE(input.take_held(9));
}

TEST(PolledInput, ThePointerIsMeasuredInFramePixelsAndKeepsItsFramePixelOnRefit) {
  PolledInput input;
  // A 400 x 300 frame shown twice as large: the window's centre is the frame's centre.
  input.reset(fit_frame(400, 300, 800, 600), 401, 301);
  EXPECT_EQ(input.pointer_x(), 200);
  EXPECT_EQ(input.pointer_y(), 150);
  input.move_pointer(423, 281);
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 140);
  // The window becomes the frame's own size: the pointer stays on its frame pixel, which now
  // lies at that window position, and a report from there reads the same.
  input.refit(fit_frame(400, 300, 400, 300));
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 140);
  EXPECT_EQ(input.window_x(), 211);
  EXPECT_EQ(input.window_y(), 140);
  input.move_pointer(input.window_x(), input.window_y());
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 140);
}

TEST(PolledInput, APointerMovedByAChangedDeskKeepsItsFramePositionAndLaterMovesCountFromThere) {
  PolledInput input;
  input.reset(fit_frame(400, 300, 800, 600), 400, 300);
  // The desk moved the pointer 100 window pixels down, and the screen's shrinking clamped it.
  input.rebase_pointer(400, 400);
  EXPECT_EQ(input.pointer_x(), 200);
  EXPECT_EQ(input.pointer_y(), 150);
  input.rebase_pointer(63, 63);
  EXPECT_EQ(input.pointer_x(), 200);
  EXPECT_EQ(input.pointer_y(), 150);
  // The user's move of 22 window pixels is 11 frame pixels, from the new baseline.
  input.move_pointer(85, 41);
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 139);
  // A refit puts the system's pointer back where it lies, not where it is reported.
  input.refit(fit_frame(400, 300, 400, 300));
  EXPECT_EQ(input.window_x(), 42);
  EXPECT_EQ(input.window_y(), 20);
  input.move_pointer(input.window_x(), input.window_y());
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 139);
  // A new start forgets the baseline.
  input.reset(fit_frame(400, 300, 400, 300), 10, 10);
  EXPECT_EQ(input.pointer_x(), 10);
}

}  // namespace
