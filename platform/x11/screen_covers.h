#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

// Covers every X screen of `display` but `shown_screen`, the one that shows the animation, with
// a black override-redirect window of the screen's size without a pointer, mapped on top; the
// windows go with the connection.
std::vector<Window> cover_other_screens(::Display* display, int shown_screen);

}  // namespace platform::x11
