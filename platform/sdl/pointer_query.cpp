/*
 * Asks the X server itself where the pointer is, relative to the animation window's X window,
 * rather than relying on positions that SDL's events reported.
 */
#include "platform/sdl/pointer_query.h"

#include <X11/Xlib.h>

#include "platform/sdl/display_state.h"
#include "platform/sdl/x_window.h"

namespace platform::sdl {

bool pointer_in_animation_window(int& x, int& y) {
  SDL_Window* window = animation_window();
  ::Display* display = x_display_of(window);
  // Not on X: there is no connection to ask.
  if (!display) return false;
  Window root = None, child = None;
  int root_x = 0, root_y = 0;
  unsigned int buttons = 0;
  // Xlib returns False when the pointer is on another screen than the window.
  return XQueryPointer(display, x_window_of(window), &root, &child, &root_x, &root_y, &x, &y,
                       &buttons) == True;
}

}  // namespace platform::sdl
