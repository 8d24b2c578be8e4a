/*
 * Asks the X server for any of three extensions, DRI3, DRI2 or NV-GLX, and reports whether its GL
 * may run on hardware.
 */
#include "platform/x11/direct_rendering.h"

#include <initializer_list>

namespace platform::x11 {

bool may_have_hardware_gl(Display* display) {
  int opcode = 0;
  int event = 0;
  int error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(display, extension, &opcode, &event, &error)) return true;
  return false;
}

}  // namespace platform::x11
