#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

// False for an X server without direct rendering (DRI2, DRI3) or NVIDIA's own GL extension,
// such as Xvfb or a remote display: its GL is drawn in software.
bool may_have_hardware_gl(Display* display);

}  // namespace platform::x11
