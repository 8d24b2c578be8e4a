#include "platform/common/polled_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pixels::fit_frame;
using platform::PolledInput;

TEST(PolledInput, CharactersComeOutInArrivalOrderUpToAFullQueue) {
  PolledInput input;
  input.reset(pixels::fit_frame(800, 600, 800, 600), 400, 300);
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
    input.reset(pixels::fit_frame(800, 600, 800, 600), 0, 0);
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
  input.reset(pixels::fit_frame(400, 300, 800, 600), 401, 301);
  EXPECT_EQ(input.pointer_x(), 200);
  EXPECT_EQ(input.pointer_y(), 150);
  input.move_pointer(423, 281);
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 140);
  // The window becomes the frame's own size: the pointer stays on its frame pixel, which now
  // lies at that window position, and a report from there reads the same.
  input.refit(pixels::fit_frame(400, 300, 400, 300));
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 140);
  EXPECT_EQ(input.window_x(), 211);
  EXPECT_EQ(input.window_y(), 140);
  input.move_pointer(input.window_x(), input.window_y());
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 140);
}

TEST(PolledInput, APointerThatTheDeskMovedKeepsItsFramePixelAndLaterMovesCountFromThere) {
  PolledInput input;
  input.reset(fit_frame(400, 300, 800, 600), 400, 300);
  ASSERT_EQ(input.pointer_x(), 200);
  ASSERT_EQ(input.pointer_y(), 150);
  // The window moved away beneath the pointer, and now shows the frame at its own size.
  input.rebase(fit_frame(400, 300, 400, 300), -400, 300);
  EXPECT_EQ(input.pointer_x(), 200);
  EXPECT_EQ(input.pointer_y(), 150);
  input.move_pointer(-389, 290);
  EXPECT_EQ(input.pointer_x(), 211);
  EXPECT_EQ(input.pointer_y(), 140);
  // A second change counts from where the first left the pointer.
  input.rebase(fit_frame(400, 300, 800, 600), 0, 0);
  EXPECT_EQ(input.pointer_x(), 211);
  input.move_pointer(2, 2);
  EXPECT_EQ(input.pointer_x(), 212);
  EXPECT_EQ(input.pointer_y(), 141);
  // A new run starts from the window's own positions again.
  input.reset(fit_frame(400, 300, 400, 300), 10, 20);
  EXPECT_EQ(input.pointer_x(), 10);
  EXPECT_EQ(input.pointer_y(), 20);
}

}  // namespace
