/*
 * Sets two 32-bit CARDINAL properties on the window, each replacing any earlier value: full
 * opacity, and the hint to bypass compositing.
 */
#include "platform/x11/window_opacity.h"

#include <X11/Xatom.h>

namespace platform::x11 {

namespace {

constexpr unsigned long kFullyOpaque = 0xFFFFFFFFul;
constexpr unsigned long kBypassCompositor = 1;

void set_cardinal(::Display* display, Window window, const char* name, unsigned long value) {
  const Atom property = XInternAtom(display, name, False);
  // Format 32 data is read as an array of long, so the address of the unsigned long `value` holds
  // exactly one item.
  XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

}  // namespace

void keep_opaque(::Display* display, Window window) {
  set_cardinal(display, window, "_NET_WM_WINDOW_OPACITY", kFullyOpaque);
  set_cardinal(display, window, "_NET_WM_BYPASS_COMPOSITOR", kBypassCompositor);
}

}  // namespace platform::x11
