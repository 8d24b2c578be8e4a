#include "platform/fltk/fltk_display.h"

#include <FL/Fl.H>
#include <FL/x.H>

namespace platform {

bool open_fltk_display() {
  if (fl_display != nullptr) return true;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

}  // namespace platform
