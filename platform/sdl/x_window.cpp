/*
 * Reaches through SDL's window-manager info to the X handles behind an SDL window, giving None or
 * null where the window is null or not on X.
 */
#include "platform/sdl/x_window.h"

#include <SDL_syswm.h>

namespace platform::sdl {

namespace {

bool x_info_of(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL_GetWindowWMInfo needs the version filled in before the call.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

Window x_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  return x_info_of(window, info) ? info.info.x11.window : None;
}

::Display* x_display_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  return x_info_of(window, info) ? info.info.x11.display : nullptr;
}

}  // namespace platform::sdl
