/*
 * Probes the display over a short-lived connection of its own; only the X driver changes the
 * default answers.
 */
#include "platform/sdl/x_server.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/x11/direct_rendering.h"

namespace platform::sdl {

DisplayTraits display_traits() {
  DisplayTraits traits;
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return traits;
  // On X the windows are placed by hand.
  traits.placed_by_window_manager = false;
  Display* display = XOpenDisplay(nullptr);
  // No connection: hardware GL stays assumed possible.
  if (!display) return traits;
  traits.may_have_hardware_gl = x11::may_have_hardware_gl(display);
  XCloseDisplay(display);
  return traits;
}

}  // namespace platform::sdl
