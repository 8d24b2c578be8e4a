#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_display.h"
#include "settings/settings.h"

// The program's name, as screensaver hosts list and start it.
inline constexpr char kHackName[] = "metaballs-field";

// What the command line asks of the hack.
struct HackOptions {
  // Built-in values where no switch sets one. The window gives the size, so res_x and res_y
  // are not read, and so does zoom unless --zoom fixed it.
  SettingValues settings;
  bool fixed_zoom = false;
  // A window of the hack's own, as people try a hack by hand; else the host's `window_id`.
  bool own_window = false;
  std::uint64_t window_id = platform::kRootWindow;
  bool show_fps = false;
};

// The options, or why the command line cannot be used (`error` not empty).
struct CommandLine {
  HackOptions options;
  std::string error;
  bool help = false;  // --help: the usage is all that is asked for
};

// Reads the switches in `arguments` (the program's own path excluded), each with one or two
// leading dashes. Without --root or --window-id the hack draws in a window of its own. `xscreensaver_window` is the XSCREENSAVER_WINDOW variable, null when unset.
// Setting values are read as in the settings file, so a value that is not a number counts as
// 0, and the field bounds them like the file's.
CommandLine parse_hack_options(const std::vector<std::string>& arguments,
                               const char* xscreensaver_window);

// One line listing every switch.
std::string usage_line();

// What --help prints: the usage line, then the switches that are accepted and ignored.
std::string help_text();
