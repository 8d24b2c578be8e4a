#include "platform/window_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/common/back_buffer.h"
#include "platform/common/frame_fit.h"
#include "platform/common/frame_pacer.h"
#include "platform/image_display.h"
#include "platform/x11/lost_display.h"
#include "platform/x11/window_image.h"
#include "platform/x11/x_errors.h"

namespace platform::x11 {

namespace {

struct HostWindow {
  ::Display* display = nullptr;
  Window window = None;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  WindowSize size;
  WindowImage image;
  BackBuffer back;
  FramePacer pacer;
  // The server lost part of the window's content, which the back buffer does not know.
  bool send_everything = false;
  // Our own window's close box, as the window manager reports a click on it.
  Atom delete_window = None;
};
HostWindow host;

// An image of the window's new size, handed to the back buffer black. The frame fills the
// window from its top-left corner, one frame pixel on one window pixel.
bool take_size(int width, int height) {
  host.size = {width, height};
  host.back = BackBuffer{};
  if (!host.image.create(host.display, host.visual, host.depth, width, height)) return false;
  host.back.attach(host.image.pixels(), fit_frame(width, height, width, height));
  return true;
}

// Keys that close a window of our own, as in the collection's hacks tried by hand.
bool closes_own_window(XKeyEvent& key) {
  char typed = 0;
  KeySym symbol = NoSymbol;
  // With Ctrl held, Xlib gives the control character: Ctrl+C types 3.
  const int length = XLookupString(&key, &typed, 1, &symbol, nullptr);
  if (symbol == XK_Escape) return true;
  return length == 1 && (typed == 'q' || typed == 'Q' || typed == '\x03');
}

// Takes `window` once the display is open: its size and visual, and the events asked for.
AttachResult take_window(Window window, long events) {
  host.window = window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(host.display, host.window, &attributes)) return AttachResult::kNoWindow;
  XSelectInput(host.display, host.window, events);
  host.gc = XCreateGC(host.display, host.window, 0, nullptr);
  XSync(host.display, False);
  if (window_lost(host.window)) return AttachResult::kNoWindow;
  host.visual = attributes.visual;
  host.depth = attributes.depth;
  if (!take_size(attributes.width, attributes.height)) return AttachResult::kUnusableVisual;
  return AttachResult::kAttached;
}

bool open_x_display() {
  note_x_errors();
  host.display = XOpenDisplay(nullptr);
  if (!host.display) return false;
  // The window goes with the server: the show is over then.
  end_when_x_server_is_lost();
  return true;
}

}  // namespace

}  // namespace platform::x11

namespace platform {

AttachResult attach_window(std::uint64_t window_id) {
  using namespace x11;
  if (!open_x_display()) return AttachResult::kNoDisplay;
  // Size, end and lost content only: the host alone may take the window's pointer buttons,
  // and it handles input itself.
  return take_window(
      window_id == kRootWindow ? DefaultRootWindow(host.display) : static_cast<Window>(window_id),
      StructureNotifyMask | ExposureMask);
}

AttachResult open_own_window(int width, int height, const char* title) {
  using namespace x11;
  if (!open_x_display()) return AttachResult::kNoDisplay;
  const int screen = DefaultScreen(host.display);
  const Window window = XCreateSimpleWindow(host.display, RootWindow(host.display, screen), 0, 0,
                                            width, height, 0, BlackPixel(host.display, screen),
                                            BlackPixel(host.display, screen));
  XStoreName(host.display, window, title);
  XClassHint names{const_cast<char*>(title), const_cast<char*>(title)};
  XSetClassHint(host.display, window, &names);
  host.delete_window = XInternAtom(host.display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(host.display, window, &host.delete_window, 1);
  // Asked for before the window shows, so that its first exposure is not missed.
  const long events = StructureNotifyMask | ExposureMask | KeyPressMask;
  XSelectInput(host.display, window, events);
  XMapWindow(host.display, window);
  return take_window(window, events);
}

WindowSize window_size() { return x11::host.size; }

WindowChange check_window() {
  using namespace x11;
  if (!host.display || window_lost(host.window)) return WindowChange::kClosed;
  int width = host.size.width;
  int height = host.size.height;
  // A shrink and a grow back between two frames still lost what lay outside the smaller size.
  bool resized = false;
  while (XPending(host.display) > 0) {
    XEvent event;
    XNextEvent(host.display, &event);
    if (event.xany.window != host.window) continue;
    if (event.type == DestroyNotify) return WindowChange::kClosed;
    if (event.type == KeyPress && closes_own_window(event.xkey)) return WindowChange::kClosed;
    if (event.type == ClientMessage && host.delete_window != None &&
        static_cast<Atom>(event.xclient.data.l[0]) == host.delete_window)
      return WindowChange::kClosed;
    if (event.type == Expose) host.send_everything = true;
    if (event.type == ConfigureNotify &&
        (event.xconfigure.width != width || event.xconfigure.height != height)) {
      width = event.xconfigure.width;
      height = event.xconfigure.height;
      resized = true;
    }
  }
  if (!resized) return WindowChange::kNone;
  // Without pixels of the new size there is nothing left to show.
  if (!take_size(width, height)) return WindowChange::kClosed;
  return WindowChange::kResized;
}

void clear_back_buffer() { x11::host.back.clear(); }

void draw_image_scaled(const ImageView& image, int scale) {
  x11::host.image.wait_until_taken();
  x11::host.back.draw(image, scale);
}

void draw_over(const ImageView& image, int x, int y) {
  x11::host.image.wait_until_taken();
  x11::host.back.draw_over(image, x, y);
}

void present_frame() {
  using namespace x11;
  if (!host.back.attached()) return;
  host.image.wait_until_taken();
  host.back.settle();
  // Sent before the pause rather than after it: the server takes the pixels meanwhile, and
  // says so before the next frame changes them.
  host.back.send_changes([](const PixelRect& rect) { host.image.send(host.window, host.gc, rect); },
                         host.send_everything);
  XFlush(host.display);
  host.send_everything = false;
  host.pacer.wait();
}

}  // namespace platform
