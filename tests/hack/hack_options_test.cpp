/*
 * Tests parse_hack_options on argument lists paired with a value for the host's
 * XSCREENSAVER_WINDOW. The tests cover which window is drawn into, when the hack opens its own,
 * switches it ignores, help and usage text, settings switches and their bounding by
 * bounded_field_config, and the error text for each refused line. Each call is independent: the
 * result is a CommandLine whose error is empty when the line is accepted.
 */
#include "hack/hack_options.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "field/field_config.h"

namespace {

struct Accepted {
  std::vector<std::string> arguments;
  // The host variable's text, or nullptr when it is unset.
  const char* xscreensaver_window;
  std::uint64_t window_id;
};

// --root draws where the host says, --window-id wherever it names, in hex of either case or
// decimal, with one dash or two.
TEST(HackOptions, TheWindowToDrawIn) {
  // Cases: --root alone with no host value gives kRootWindow, --root with a host value takes the
  // host's id, and an explicit --window-id wins over both, whether decimal or hex, and wherever
  // --root stands.
  const Accepted cases[] = {
      {{"--root"}, nullptr, platform::kRootWindow},
      {{"-root"}, "0x600008", 0x600008},
      {{"--root"}, "0X60000A", 0x60000A},
      {{"--root", "--window-id", "4194312"}, "0x600008", 4194312},
      {{"-window-id", "0x1a"}, nullptr, 0x1a},
      {{"--window-id", "0x2C00007", "--root"}, nullptr, 0x2C00007},
  };
  for (const Accepted& c : cases) {
    const CommandLine line = parse_hack_options(c.arguments, c.xscreensaver_window);
    EXPECT_EQ(line.error, "") << c.arguments[0];
    EXPECT_EQ(line.options.window_id, c.window_id) << c.arguments[0];
  }
}

struct Target {
  std::vector<std::string> arguments;
  const char* xscreensaver_window;
  bool own_window;
};

// By hand, without a host's window, the hack opens its own; the host's variable alone does not
// make one, and of --root and --window the last counts.
TEST(HackOptions, AWindowOfItsOwnWithoutAHostsWindow) {
  // Cases: with no host value, or only the variable, it opens its own window. Between --root and
  // --window the later one decides, and --window-id after --window names a window, so none is
  // opened.
  const Target cases[] = {
      {{}, nullptr, true},
      {{"--fps"}, "0x600008", true},
      {{"-window"}, nullptr, true},
      {{"--root", "--window"}, "0x600008", true},
      {{"--window", "-root"}, nullptr, false},
      {{"--window", "--window-id", "0x1a"}, nullptr, false},
      {{"--root"}, "0x600008", false},
  };
  for (const Target& c : cases) {
    const CommandLine line = parse_hack_options(c.arguments, c.xscreensaver_window);
    // The case is labelled by its first argument, or by "(none)" when there are no arguments.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(line.error, "") << shown;
    EXPECT_EQ(line.options.own_window, c.own_window) << shown;
  }
}

// What other hacks of the collection take is accepted with one dash or two, and changes
// nothing; a value after --visual is taken with it, not read as a stray argument.
TEST(HackOptions, TheCollectionsOwnSwitchesAreIgnored) {
  const CommandLine plain = parse_hack_options({"--root"}, "0x600008");
  // "TrueColor" is consumed as the value of -visual, and -no-fps changes nothing, so show_fps
  // matches the plain line.
  const CommandLine line = parse_hack_options(
      {"-install", "--noinstall", "-visual", "TrueColor", "--mono", "-no-fps", "--root"},
      "0x600008");
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.options.window_id, plain.options.window_id);
  EXPECT_EQ(line.options.own_window, plain.options.own_window);
  EXPECT_EQ(line.options.fixed_zoom, plain.options.fixed_zoom);
  EXPECT_EQ(line.options.show_fps, plain.options.show_fps);
  EXPECT_EQ(line.options.settings.zoom, plain.options.settings.zoom);
  EXPECT_EQ(line.options.settings.may_die, plain.options.settings.may_die);
  EXPECT_FALSE(line.help);
}

TEST(HackOptions, HelpAsksForTheUsageAndNamesTheIgnoredSwitches) {
  const CommandLine line = parse_hack_options({"-help"}, nullptr);
  EXPECT_EQ(line.error, "");
  EXPECT_TRUE(line.help);
  const std::string help = help_text();
  EXPECT_EQ(help.substr(0, help.find('\n')), usage_line());
  for (const char* ignored : {"--install", "--noinstall", "--visual NAME", "--mono", "--no-fps"})
    EXPECT_NE(help.find(ignored), std::string::npos) << ignored;
}

TEST(HackOptions, SwitchesSetTheSettingsAndNothingElseChangesThem) {
  // The baseline: a plain --root line carries exactly the built-in settings, without fps and
  // without a fixed zoom.
  const CommandLine plain = parse_hack_options({"--root"}, nullptr);
  const SettingValues built_in;
  EXPECT_EQ(plain.options.settings.zoom, built_in.zoom);
  EXPECT_EQ(plain.options.settings.min_color, built_in.min_color);
  EXPECT_EQ(plain.options.settings.maxnumber, built_in.maxnumber);
  EXPECT_EQ(plain.options.settings.may_die, built_in.may_die);
  EXPECT_EQ(plain.options.settings.maxcharge, built_in.maxcharge);
  EXPECT_EQ(plain.options.settings.growth, built_in.growth);
  EXPECT_FALSE(plain.options.show_fps);
  EXPECT_FALSE(plain.options.fixed_zoom);

  const CommandLine line =
      parse_hack_options({"--root", "--zoom", "4", "-min-color", "20", "--max-number", "$64",
                          "--max-charge", "30.5", "--growth", "0.25", "--dynamic", "-fps"},
                         nullptr);
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.options.settings.zoom, 4);
  EXPECT_TRUE(line.options.fixed_zoom);
  EXPECT_EQ(line.options.settings.min_color, 20);
  EXPECT_EQ(line.options.settings.maxnumber, 100);
  EXPECT_EQ(line.options.settings.may_die, 1);
  EXPECT_EQ(line.options.settings.maxcharge, 30.5f);
  EXPECT_EQ(line.options.settings.growth, 0.25f);
  EXPECT_TRUE(line.options.show_fps);
}

// Values read as the settings file's do, and the field bounds them the same way.
TEST(HackOptions, UnusableValuesGetTheFieldsBounds) {
  // "-5" is taken as the value of --min-color, not as a switch, and "coarse" still leaves the line
  // accepted.
  const CommandLine line = parse_hack_options({"--root", "--zoom", "coarse", "--min-color", "-5",
                                               "--max-charge", "1e30", "--max-number", "99999999"},
                                              nullptr);
  ASSERT_EQ(line.error, "");
  SettingValues sized = line.options.settings;
  // A resolution gives bounded_field_config a grid to derive; with the zoom raised to kMinZoom,
  // grid_w comes out as 640.
  sized.res_x = 640;
  sized.res_y = 480;
  const FieldConfig config = bounded_field_config(sized);
  EXPECT_EQ(config.zoom, kMinZoom);
  EXPECT_EQ(config.grid_w, 640);
  EXPECT_EQ(config.min_color, kMinMinColor);
  EXPECT_EQ(config.maxcharge, kMaxChargeLimit);
  EXPECT_EQ(config.maxnumber, kMaxPopulation);
}

struct Refused {
  std::vector<std::string> arguments;
  const char* xscreensaver_window;
  const char* error;
};

TEST(HackOptions, RefusedCommandLinesSayWhy) {
  // Cases: a window id must be a nonzero, unsigned number. --help does not stop a later unknown
  // option from being refused, a bare word is an unexpected argument, and an unreadable host value
  // is refused even with --root.
  const Refused cases[] = {
      {{"--root", "--bogus"}, nullptr, "unknown option \"--bogus\""},
      {{"--root", "--zoom"}, nullptr, "--zoom needs a value"},
      {{"--window-id"}, nullptr, "--window-id needs a window id"},
      {{"--window-id", "main"}, nullptr, "--window-id needs a window id"},
      {{"--window-id", "0"}, nullptr, "--window-id needs a window id"},
      {{"--window-id", "-5"}, nullptr, "--window-id needs a window id"},
      {{"--root", "-visual"}, nullptr, "-visual needs a value"},
      {{"--help", "--bogus"}, nullptr, "unknown option \"--bogus\""},
      {{"--root", "/s"}, nullptr, "unexpected argument \"/s\""},
      {{"--root"}, "screen", "XSCREENSAVER_WINDOW holds no window id"},
  };
  for (const Refused& c : cases) {
    // The case is labelled by its last argument, usually the one refused.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_EQ(parse_hack_options(c.arguments, c.xscreensaver_window).error, c.error) << shown;
  }
}

// Every switch that the usage line lists is one the hack accepts.
TEST(HackOptions, TheUsageLineListsAcceptedSwitches) {
  const std::string usage = usage_line();
  // Group 1 captures the switch name, and group 2, when present, marks a switch that takes a
  // value.
  const std::regex listed(R"(--([a-z-]+)( [A-Z]+)?)");
  int switches = 0;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), listed);
       it != std::sregex_iterator(); ++it) {
    std::vector<std::string> arguments{"--root", "--" + (*it)[1].str()};
    // 7 passes for every value switch here, including --window-id, which needs a nonzero number.
    if ((*it)[2].matched) arguments.push_back("7");
    EXPECT_EQ(parse_hack_options(arguments, nullptr).error, "") << arguments[1];
    ++switches;
  }
  // Guards against a pattern that matches nothing, which would let the loop pass without checking
  // a switch.
  EXPECT_GT(switches, 0) << usage;
}

}  // namespace
