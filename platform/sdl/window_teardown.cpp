#include "platform/sdl/window_teardown.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::sdl {

void destroy_window(SDL_Window* window) {
  if (!window) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ::Display* display = nullptr;
  Colormap colormap = None;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes))
      colormap = attributes.colormap;
  }
  SDL_DestroyWindow(window);
  // The screen's default colormap is shared by every client; only one of SDL's own goes.
  if (colormap != None && colormap != DefaultColormap(display, DefaultScreen(display)))
    XFreeColormap(display, colormap);
}

}  // namespace platform::sdl
