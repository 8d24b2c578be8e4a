#pragma once

#include <X11/Xlib.h>

#include <vector>

// The full-screen run holds the screen as screen lockers do. Its windows are override-redirect,
// so that no window manager frames, moves or iconifies them. Each is watched, and whatever
// another client does to it is undone as soon as the server tells of it: raised again above every
// other window after any map, raise, restack, circulate or lower; mapped again after an unmap;
// moved and sized back; its shape cleared; taken back to the root window after a reparent. The
// keyboard and the pointer are grabbed for them, and the grabs are asked for again every few
// frames, so that a grab the server or another client ended comes back. Every X screen of the
// display is covered, and every window asks a compositor to show it opaque.
namespace platform::x11 {

// A window of the run and where it belongs on its root window.
struct HeldWindow {
  Window window = None;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Holds the screen for `shown`, the window that shows the animation, where it lies now, on
// `display`: the connection that made the windows, whose events the program reads and hands to
// note_screen_event(). The other X screens are covered from now on.
void hold_screen(Display* display, Window shown);

// The animation's window belongs at this place and size from now on.
void hold_animation_at(int x, int y, int width, int height);

// Keeps the library that made `window` on `display` from hearing of the focus moving or of the
// pointer crossing into it: it answers both by letting go of every grab of the connection.
// Called before the window shows, as the focus may move to it then.
void keep_grabs_from_library(Display* display, Window window);

// The windows that cover the other monitors now; they lie right below the animation, so that a
// monitor that shows part of the primary's picture never hides it.
void hold_covers(const std::vector<HeldWindow>& covers);

// An event read from the held display.
void note_screen_event(const XEvent& event);

// The library may have let go of the grabs: they are taken again.
void retake_input();

// Puts the windows back and asks for the input, as far as that is due; called after every pass
// over the events.
void keep_screen_held();

}  // namespace platform::x11
