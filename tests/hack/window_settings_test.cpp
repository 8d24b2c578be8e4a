#include "hack/window_settings.h"

#include <gtest/gtest.h>

namespace {

struct Sized {
  std::vector<std::string> arguments;
  int width;
  int height;
  int zoom;
};

// The grid keeps about 300 rows in any window: the cell size is the height over 300, rounded
// to the nearest, at least 1; --zoom fixes it, whatever the window.
TEST(WindowSettings, TheCellSizeFollowsTheWindowUnlessFixed) {
  const Sized cases[] = {
      {{"--root"}, 800, 600, 2},     {{"--root"}, 480, 270, 1},   {{"--root"}, 1920, 1080, 4},
      {{"--root"}, 3840, 2160, 7},   {{"--root"}, 1024, 768, 3},  {{"--root"}, 640, 449, 1},
      {{"--root"}, 640, 450, 2},     {{"--root"}, 640, 749, 2},   {{"--root"}, 640, 750, 3},
      {{"--root"}, 1, 1, 1},         {{"--root"}, 0, 0, 1},       {{}, 320, 4320, 14},
      {{"--root", "--zoom", "2"}, 3840, 2160, 2},
      {{"--root", "--zoom", "5"}, 480, 270, 5},
      {{"--root", "--zoom", "0"}, 3840, 2160, 0},
  };
  for (const Sized& c : cases) {
    const CommandLine line = parse_hack_options(c.arguments, nullptr);
    ASSERT_EQ(line.error, "");
    const SettingValues settings = settings_for_window(line.options, c.width, c.height);
    EXPECT_EQ(settings.zoom, c.zoom) << c.width << "x" << c.height;
    EXPECT_EQ(settings.res_x, c.width);
    EXPECT_EQ(settings.res_y, c.height);
  }
}

// The other settings come from the switches alone.
TEST(WindowSettings, TheOtherSettingsAreTheSwitches) {
  const CommandLine line =
      parse_hack_options({"--root", "--min-color", "20", "--growth", "0.5", "--dynamic"}, nullptr);
  ASSERT_EQ(line.error, "");
  const SettingValues settings = settings_for_window(line.options, 3840, 2160);
  EXPECT_EQ(settings.min_color, 20);
  EXPECT_EQ(settings.growth, 0.5f);
  EXPECT_EQ(settings.may_die, 1);
  EXPECT_EQ(settings.maxnumber, SettingValues{}.maxnumber);
  EXPECT_EQ(settings.maxcharge, SettingValues{}.maxcharge);
}

}  // namespace
