#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>

// Visuals whose pixels show the colours they name whatever colour map the screen has installed.
// On a screen of 8 bits every visual shares the one map that the hardware shows, so even a
// TrueColor visual there shows false colours beside the default one.
namespace platform::x11 {

// Whether pixels of `visual` at `depth` show the colours they name.
bool is_true_colour(const Visual* visual, int depth);

// The visual that the program's windows take on `screen`: the default where it is true colour,
// else the true-colour visual of the most bits (24 before 32, whose top bits are alpha); none
// where the screen has no true-colour visual.
std::optional<XVisualInfo> true_colour_visual(Display* display, int screen);

}  // namespace platform::x11
