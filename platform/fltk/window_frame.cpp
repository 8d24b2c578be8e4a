#include "platform/fltk/window_frame.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>

namespace platform {
namespace {

// The Motif window manager hints, which most X window managers honour for choosing the
// buttons of a frame.
constexpr long kHintFunctions = 1L << 0;
constexpr long kHintDecorations = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kFunctionClose = 1L << 5;
constexpr long kDecorBorder = 1L << 1;
constexpr long kDecorTitle = 1L << 3;
constexpr long kDecorMenu = 1L << 4;
constexpr int kMotifHintCount = 5;  // flags, functions, decorations, input mode, status

struct FrameExtents {
  long left = 0, right = 0, top = 0, bottom = 0;
};

// The frame sizes an EWMH window manager publishes on the client window once it manages it.
FrameExtents read_frame_extents(const Fl_Window& window) {
  constexpr long kExtentCount = 4;  // left, right, top, bottom
  const Atom property = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  FrameExtents extents;
  const int status = XGetWindowProperty(fl_display, fl_xid(&window), property, 0, kExtentCount,
                                        False, XA_CARDINAL, &type, &format, &count, &remaining,
                                        &data);
  if (status == Success && type == XA_CARDINAL && format == 32 &&
      count == static_cast<unsigned long>(kExtentCount)) {
    const auto* values = reinterpret_cast<const long*>(data);  // format 32 arrives as longs
    extents = {values[0], values[1], values[2], values[3]};
  }
  if (data != nullptr) XFree(data);
  return extents;
}

}  // namespace

void fit_outer_frame(Fl_Window& window, int frame_x, int frame_y, int frame_w, int frame_h) {
  const FrameExtents extents = read_frame_extents(window);
  const int client_w = std::max(1, frame_w - static_cast<int>(extents.left + extents.right));
  const int client_h = std::max(1, frame_h - static_cast<int>(extents.top + extents.bottom));
  window.size_range(client_w, client_h, client_w, client_h);
  // FLTK asks for static gravity, so the position it requests is the client area's own.
  window.resize(frame_x + static_cast<int>(extents.left), frame_y + static_cast<int>(extents.top),
                client_w, client_h);
}

void request_dialog_frame(Fl_Window& window) {
  const long hints[kMotifHintCount] = {kHintFunctions | kHintDecorations,
                                       kFunctionMove | kFunctionClose,
                                       kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), kMotifHintCount);
  XFlush(fl_display);
}

}  // namespace platform
