#pragma once

#include <X11/Xlib.h>

#include <vector>

// Display mode switches through RandR on the desk's own connection (watch_desk()). The desk as
// it was before the switch is kept by output names and mode timings, never by RandR's ids,
// which another program's change may make stale.
namespace platform::x11 {

// Switches the primary output to a mode of exactly `width` x `height` at the refresh nearest
// `refresh_rate`, as choose_display_mode picks; false, with the desk as it was, where it offers
// none, is already in it, or refuses the switch.
bool switch_primary_mode(int width, int height, int refresh_rate);

// Whether a switch was made that restore_modes() has not undone yet.
bool modes_switched();

// Gives every output that still has a monitor the mode it had before the switch, from the
// desk as it stands now, over `display`, any connection to the same server; an output that is
// gone or off is left alone. Nothing when no switch was made.
void restore_modes(::Display* display);

// One crtc's setting as RandR takes it.
struct CrtcSetting {
  unsigned long crtc = 0;
  unsigned long mode = 0;
  int x = 0;
  int y = 0;
  unsigned short rotation = 0;
  std::vector<unsigned long> outputs;
};

// The requests that restore_modes() would make, worked out beforehand, so that they can be sent
// without asking the server anything, as while another client holds it grabbed.
struct RestoreRequests {
  unsigned long root = 0;
  unsigned long config_timestamp = 0;  // of the desk they were worked out from
  // The screen's size and millimetres where it must grow first; 0 where it is big enough.
  int screen_width = 0;
  int screen_height = 0;
  int screen_width_mm = 0;
  int screen_height_mm = 0;
  std::vector<CrtcSetting> crtcs;  // those not in their mode from before the switch
};

// Works the requests out anew from the desk as it stands, over the desk's own connection; called
// after the switch and whenever the desk may have changed. Any thread may then read them.
void plan_restore();

// The requests as last worked out; none where no switch was made.
RestoreRequests planned_restore();

}  // namespace platform::x11
