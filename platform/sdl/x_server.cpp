#include "platform/sdl/x_server.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/x11/direct_rendering.h"

namespace platform::sdl {

namespace {

// A window manager of today names its check window on the root window.
bool has_window_manager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &items, &left, &value) == Success &&
      items > 0;
  if (value) XFree(value);
  return found;
}

}  // namespace

DisplayTraits display_traits() {
  DisplayTraits traits;
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return traits;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return traits;
  traits.may_have_hardware_gl = x11::may_have_hardware_gl(display);
  traits.has_window_manager = has_window_manager(display);
  XCloseDisplay(display);
  return traits;
}

}  // namespace platform::sdl
