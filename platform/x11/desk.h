#pragma once

#include <vector>

// The monitors of the X server's screen as RandR has them, over a connection of the program's
// own, so that SDL's cached copy of them never decides what is switched, restored or covered.
namespace platform::x11 {

struct MonitorRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const MonitorRect&) const = default;
};

struct Monitors {
  MonitorRect primary;
  std::vector<MonitorRect> others;

  bool operator==(const Monitors&) const = default;
};

// Opens the connection and starts listening for changes to the desk; false where there is no
// X server with RandR.
bool watch_desk();

// The monitors as they are now. The primary is the one RandR names so, else the first; an
// empty primary where every output is off. False when the desk is not watched.
bool list_monitors(Monitors& monitors);

// True once for every burst of changes to the monitors or their modes since the last call. A
// burst of notices that changed nothing, as another program's query of the outputs sends, is
// none: no crtc was set, the screen kept its size throughout, and the monitors are as they were.
// Events of the input masters that the connection holds are handed on as they come.
bool desk_changed();

// Waits until the server has told the desk's connection of every change it made so far, so
// that desk_changed() knows of those that came before a report on another connection.
void catch_up_with_desk();

}  // namespace platform::x11
