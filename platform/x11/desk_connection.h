#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

// The program's own connection to the X server for RandR, opened by watch_desk(); null before
// or where there is none.
::Display* desk_connection();

}  // namespace platform::x11
