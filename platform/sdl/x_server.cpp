#include "platform/sdl/x_server.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <initializer_list>

namespace platform::sdl {

namespace {

bool has_extension(Display* display, const char* name) {
  int opcode = 0;
  int event = 0;
  int error = 0;
  return XQueryExtension(display, name, &opcode, &event, &error);
}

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
  traits.may_have_hardware_gl = false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    traits.may_have_hardware_gl = traits.may_have_hardware_gl || has_extension(display, extension);
  traits.has_window_manager = has_window_manager(display);
  XCloseDisplay(display);
  return traits;
}

}  // namespace platform::sdl
