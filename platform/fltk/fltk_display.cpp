#include "platform/fltk/fltk_display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/fltk/toolkit_options.h"
#include "platform/x11/lost_display.h"

namespace platform {

bool open_fltk_display() {
  if (fl_display != nullptr) return true;
  use_built_in_fltk_options();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fl_open_display(display);
  // After FLTK, which puts in a handler of its own.
  x11::end_when_x_server_is_lost();
  return true;
}

}  // namespace platform
