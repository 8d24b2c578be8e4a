#pragma once

#include <X11/Xlib.h>

#include <vector>

// The full-screen run holds the screen as screen lockers do. Its windows are override-redirect,
// so that no window manager frames, moves or iconifies them; here they are raised again
// whenever another window is mapped or raised above them, mapped again at once when another
// client unmaps them, and the keyboard and the pointer are grabbed for them, so that no window
// manager or other program can hide the animation or take its input.
namespace platform::x11 {

// Holds the screen for `shown`, the window that shows the animation, on `display`: the
// connection that made the windows, whose events the program reads and hands to
// note_screen_event().
void hold_screen(Display* display, Window shown);

// Keeps the library that made `window` on `display` from hearing of the focus moving or of the
// pointer crossing into it: it answers both by letting go of every grab of the connection.
// Called before the window shows, as the focus may move to it then.
void keep_grabs_from_library(Display* display, Window window);

// The windows that cover the other monitors now; they lie right below the animation, so that a
// monitor that shows part of the primary's picture never hides it.
void hold_covers(const std::vector<Window>& covers);

// An event read from the held display.
void note_screen_event(const XEvent& event);

// The library may have let go of the grabs: they are taken again.
void retake_input();

// Raises the windows, maps them again and takes the input, as far as that is due; called
// after every pass over the events.
void keep_screen_held();

}  // namespace platform::x11
