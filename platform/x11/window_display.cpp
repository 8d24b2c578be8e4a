#include "platform/window_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <memory>

#include "platform/image_display.h"
#include "platform/x11/direct_rendering.h"
#include "platform/x11/host_draw_path.h"
#include "platform/x11/host_renderer.h"
#include "platform/x11/lost_display.h"
#include "platform/x11/termination_bound.h"
#include "platform/x11/true_colour.h"
#include "platform/x11/x_errors.h"

namespace platform::x11 {

namespace {

struct HostWindow {
  ::Display* display = nullptr;
  Window window = None;
  WindowSize size;
  std::unique_ptr<HostRenderer> renderer;
  HostDrawPath path = HostDrawPath::kCpu;
  // The server lost part of the window's content, which the back buffer does not know.
  bool send_everything = false;
  // Our own window's close box, as the window manager reports a click on it.
  Atom delete_window = None;
};
HostWindow host;
std::optional<HostDrawPath> forced_path;

// GL where it is drawn by hardware: software GL costs several times what the CPU magnifier
// does.
void choose_renderer(const XWindowAttributes& attributes) {
  const bool try_gl =
      forced_path ? *forced_path == HostDrawPath::kGl : may_have_hardware_gl(host.display);
  if (try_gl) {
    host.renderer = make_gl_host_renderer(host.display, host.window, attributes, !forced_path);
    host.path = HostDrawPath::kGl;
    if (host.renderer) return;
  }
  host.renderer = make_cpu_host_renderer(host.display, host.window, attributes);
  host.path = HostDrawPath::kCpu;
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
  XSync(host.display, False);
  if (window_lost(host.window)) return AttachResult::kNoWindow;
  host.size = {attributes.width, attributes.height};
  if (!is_true_colour(attributes.visual, attributes.depth)) return AttachResult::kNotTrueColour;
  choose_renderer(attributes);
  if (!host.renderer) return AttachResult::kUnusableVisual;
  return AttachResult::kAttached;
}

bool open_x_display() {
  bound_ending_on_termination_signals();
  note_x_errors();
  host.display = XOpenDisplay(nullptr);
  if (!host.display) return false;
  // The window goes with the server: the show is over then.
  end_when_x_server_is_lost();
  return true;
}

}  // namespace

void force_host_draw_path(std::optional<HostDrawPath> path) { forced_path = path; }

HostDrawPath host_draw_path() { return host.path; }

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
  const auto visual = true_colour_visual(host.display, screen);
  if (!visual) return AttachResult::kNotTrueColour;
  // A visual other than the root's needs a colour map of its own; black is 0 in every
  // true-colour one.
  XSetWindowAttributes made{};
  made.colormap = visual->visual == DefaultVisual(host.display, screen)
                      ? DefaultColormap(host.display, screen)
                      : XCreateColormap(host.display, RootWindow(host.display, screen),
                                        visual->visual, AllocNone);
  const Window window =
      XCreateWindow(host.display, RootWindow(host.display, screen), 0, 0,
                    static_cast<unsigned>(width), static_cast<unsigned>(height), 0, visual->depth,
                    InputOutput, visual->visual, CWColormap | CWBorderPixel | CWBackPixel, &made);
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
  host.size = {width, height};
  // Without pixels of the new size there is nothing left to show.
  if (!host.renderer->resize(width, height)) return WindowChange::kClosed;
  return WindowChange::kResized;
}

void clear_back_buffer() { x11::host.renderer->clear(); }

void draw_image_scaled(const pixels::ImageView& image, int scale) {
  x11::host.renderer->draw(image, scale);
}

void draw_over(const pixels::ImageView& image, int x, int y) {
  x11::host.renderer->draw_over(image, x, y);
}

void present_frame() {
  using namespace x11;
  host.renderer->present(host.send_everything);
  host.send_everything = false;
}

}  // namespace platform
