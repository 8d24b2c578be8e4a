#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Black windows over every monitor but the one that shows the animation, so that a desk of
// several monitors shows nothing of the desktop.
namespace platform::sdl {

// Covers each of `monitors` with a black, borderless window of its size; `display_window`
// shows the animation. `with_window_manager`: a window manager places and stacks them as
// full-screen windows; without one they are placed by hand, as nobody else would.
void cover_monitors(SDL_Window* display_window, const std::vector<SDL_Rect>& monitors,
                    bool with_window_manager);

// Paints every cover black again where the program paints them, as after events that were
// thrown away.
void repaint_covers();

// Takes the covers down.
void remove_covers();

// Paints a cover black again when `window_id` names one that the program paints; its content
// was lost.
void repaint_cover(std::uint32_t window_id);

// True when `x_window` was a cover's X window, which another client has destroyed; the cover
// is dropped.
bool drop_lost_cover(unsigned long x_window);

// True once drop_lost_cover() has dropped a cover.
bool a_cover_was_lost();

// Turns a pointer position reported in window `window_id` (the display's own or a cover) into
// the display window's coordinates: every pointer exit is measured in the animation's frame.
void to_display_window(std::uint32_t window_id, int& x, int& y);

}  // namespace platform::sdl
