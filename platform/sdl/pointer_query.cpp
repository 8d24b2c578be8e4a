#include "platform/sdl/pointer_query.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/sdl/display_state.h"

namespace platform::sdl {

bool pointer_in_animation_window(int& x, int& y) {
  SDL_Window* window = animation_window();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  Window root = None, child = None;
  int root_x = 0, root_y = 0;
  unsigned int buttons = 0;
  return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &root_x, &root_y,
                       &x, &y, &buttons) == True;
}

}  // namespace platform::sdl
