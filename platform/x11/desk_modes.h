#pragma once

#include <X11/Xlib.h>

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

}  // namespace platform::x11
