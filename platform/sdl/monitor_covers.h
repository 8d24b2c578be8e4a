#pragma once

#include <SDL.h>

#include <cstdint>

// Black windows over every monitor but the one that shows the animation, so that a desk of
// several monitors shows nothing of the desktop.
namespace platform::sdl {

// Covers each display that SDL reports besides `primary_index`, where `display_window` shows
// the animation, with a black, borderless window of its size. `with_window_manager`: a window
// manager places and stacks them as full-screen windows; without one they are placed by hand,
// as nobody else would.
void cover_other_displays(SDL_Window* display_window, int primary_index, bool with_window_manager);

// Takes the covers down.
void remove_covers();

// Paints a cover black again when `window_id` names one; its content was lost.
void repaint_cover(std::uint32_t window_id);

// Turns a pointer position reported in window `window_id` (the display's own or a cover) into
// the display window's coordinates: every pointer exit is measured in the animation's frame.
void to_display_window(std::uint32_t window_id, int& x, int& y);

}  // namespace platform::sdl
