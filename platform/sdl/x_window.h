#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

namespace platform::sdl {

// The X window behind `window`; None where it is not on X.
Window x_window_of(SDL_Window* window);

// The connection that made `window`; null where it is not on X.
::Display* x_display_of(SDL_Window* window);

}  // namespace platform::sdl
