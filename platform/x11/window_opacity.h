#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

// Asks a compositor to show `window` fully opaque and, where it can, to leave it unredirected,
// so that no opacity rule of its own (for focused windows, say) lets anything show through.
void keep_opaque(::Display* display, Window window);

}  // namespace platform::x11
