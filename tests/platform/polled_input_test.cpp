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
  // Each case starts with a 400 x 300 frame shown twice as large, the pointer on its centre,
  // frame pixel (200, 150).
  enum class Step { kRebase, kMove, kRefit };
  struct Action {
    Step step;
    int window_width, window_height;  // the fit after a rebase or a refit
    int x, y;                         // the reported position of a rebase or a move
    int frame_x, frame_y;             // the pointer then
  };
  struct Case {
    const char* name;
    std::vector<Action> actions;
  };
  const Case cases[] = {
      {"the window moved away beneath the pointer, now at the frame's own size",
       {{Step::kRebase, 400, 300, -400, 300, 200, 150},
        {Step::kMove, 0, 0, -389, 290, 211, 140},
        // A second change counts from where the first left the pointer.
        {Step::kRebase, 800, 600, 0, 0, 211, 140},
        {Step::kMove, 0, 0, 2, 2, 212, 141}}},
      {"the desk moved the pointer down, then a shrinking screen held it in its corner",
       {{Step::kRebase, 800, 600, 400, 400, 200, 150},
        {Step::kRebase, 800, 600, 63, 63, 200, 150},
        // The user's move of 22 window pixels is 11 frame pixels, from the new baseline.
        {Step::kMove, 0, 0, 85, 41, 211, 139},
        // A refit puts the system's pointer on its frame pixel, and a report from there reads
        // the same.
        {Step::kRefit, 400, 300, 0, 0, 211, 139}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolledInput input;
    input.reset(fit_frame(400, 300, 800, 600), 400, 300);
    for (const Action& a : c.actions) {
      switch (a.step) {
        case Step::kRebase:
          input.rebase(fit_frame(400, 300, a.window_width, a.window_height), a.x, a.y);
          break;
        case Step::kMove:
          input.move_pointer(a.x, a.y);
          break;
        case Step::kRefit:
          input.refit(fit_frame(400, 300, a.window_width, a.window_height));
          input.move_pointer(input.window_x(), input.window_y());
          break;
      }
      EXPECT_EQ(input.pointer_x(), a.frame_x);
      EXPECT_EQ(input.pointer_y(), a.frame_y);
    }
    // A new run starts from the window's own positions again.
    input.reset(fit_frame(400, 300, 400, 300), 10, 20);
    EXPECT_EQ(input.pointer_x(), 10);
    EXPECT_EQ(input.pointer_y(), 20);
  }
}

}  // namespace
