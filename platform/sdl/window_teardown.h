#pragma once

#include <SDL.h>

namespace platform::sdl {

// Destroys `window` with the colormap that SDL made for it on X and never frees, so that a
// window made anew for every change of the desk leaves nothing behind in the X server.
void destroy_window(SDL_Window* window);

}  // namespace platform::sdl
