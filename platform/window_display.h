#pragma once

#include <cstdint>

#include "platform/image_display.h"

namespace platform {

// The display as a window that another program owns and names by its native id, such as a
// screensaver host's. The window keeps its own size and visual, and of its events only changes
// of its size, its end and lost content are listened to: the host handles input itself. Frames
// are drawn with the back buffer operations of image_display.h, one frame pixel on one window
// pixel.

// Names the screen's root window, for hosts that show the hack on the desktop itself.
inline constexpr std::uint64_t kRootWindow = 0;

enum class AttachResult { kAttached, kNoDisplay, kNoWindow, kNotTrueColour, kUnusableVisual };

// Takes window `window_id` of the default display, with a black back buffer of its size.
// kNoWindow: there is no such window, or it went while it was being taken. kNotTrueColour: its
// visual is not true colour, so nothing drawn would show its colours.
AttachResult attach_window(std::uint64_t window_id);

// Opens a resizable `width` x `height` window of our own titled `title` on the default display
// and takes it as attach_window() does, for a program tried by hand. There is no host to end
// it, so its own input does: q, Q, Escape or Ctrl+C typed in it, or its close box, close it.
// The window is of a true-colour visual of the screen; kNotTrueColour where it has none.
AttachResult open_own_window(int width, int height, const char* title);

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window's size as of attaching or the last check_window().
WindowSize window_size();

enum class WindowChange { kNone, kResized, kClosed };

// Takes the window's pending events. kResized: its size changed, and the back buffer now has
// the new size and is black. kClosed: the window is gone, or our own was closed.
WindowChange check_window();

// Copies `image` as it is, unmasked, over the back buffer with its top-left corner at window
// pixel (x, y), for a readout over the frame; the next clear takes it away again.
void draw_over(const pixels::ImageView& image, int x, int y);

}  // namespace platform
