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

}  // namespace

void fit_outer_frame(Fl_Window& window, int frame_w, int frame_h) {
  const int client_w = std::max(1, frame_w - (window.decorated_w() - window.w()));
  const int client_h = std::max(1, frame_h - (window.decorated_h() - window.h()));
  if (client_w == window.w() && client_h == window.h()) return;
  window.size_range(client_w, client_h, client_w, client_h);
  // size() keeps the position, so the frame stays where the window manager put its corner.
  window.size(client_w, client_h);
}

void request_dialog_frame(Fl_Window& window) {
  window.size_range(window.w(), window.h(), window.w(), window.h());
  const long hints[kMotifHintCount] = {kHintFunctions | kHintDecorations,
                                       kFunctionMove | kFunctionClose,
                                       kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), kMotifHintCount);
}

}  // namespace platform
