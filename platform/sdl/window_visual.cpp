#include "platform/sdl/window_visual.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/x11/true_colour.h"

namespace platform::sdl {

bool choose_true_colour_visual() {
  Display* display = XOpenDisplay(nullptr);
  // Not an X server: SDL finds its own way, or says why it cannot.
  if (!display) return true;
  const int screen = DefaultScreen(display);
  const auto visual = x11::true_colour_visual(display, screen);
  if (visual && visual->visual != DefaultVisual(display, screen))
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(visual->visualid).c_str());
  XCloseDisplay(display);
  return visual.has_value();
}

}  // namespace platform::sdl
