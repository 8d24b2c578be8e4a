#include "platform/sdl/window_teardown.h"

#include <X11/Xlib.h>

#include "platform/sdl/x_window.h"

namespace platform::sdl {

void destroy_window(SDL_Window* window) {
  if (!window) return;
  ::Display* display = x_display_of(window);
  Colormap colormap = None;
  XWindowAttributes attributes;
  if (display && XGetWindowAttributes(display, x_window_of(window), &attributes))
    colormap = attributes.colormap;
  SDL_DestroyWindow(window);
  // The screen's default colormap is shared by every client; only one of SDL's own goes.
  if (colormap != None && colormap != DefaultColormap(display, DefaultScreen(display)))
    XFreeColormap(display, colormap);
}

}  // namespace platform::sdl
