#pragma once

namespace platform::win32 {

// Switches the primary display to a mode of exactly `width` x `height` at the best depth and
// the refresh nearest `refresh_rate`, as choose_display_mode picks; false, with the display as
// it was, where none is offered or the switch is refused.
bool switch_display_mode(int width, int height, int refresh_rate);

// Gives the display that was switched the mode it had before, where it is still there and
// still shows the mode the switch set; every other display, and one another program changed
// meanwhile, stays as it is. Nothing when no switch was made.
void restore_display_mode();

}  // namespace platform::win32
