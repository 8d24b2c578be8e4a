// A window such as a screensaver host's preview may hand over: one of a TrueColor visual of
// the given depth other than the screen's default. Prints the window's id, then keeps the
// window until the process is ended.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned kWidth = 320;
constexpr unsigned kHeight = 240;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: host_window DEPTH\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const int screen = DefaultScreen(display);
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.depth = std::atoi(argv[1]);
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask,
                                      &wanted, &count);
  const VisualID usual = XVisualIDFromVisual(DefaultVisual(display, screen));
  const XVisualInfo* chosen = nullptr;
  for (int i = 0; i < count && !chosen; ++i)
    if (found[i].visualid != usual) chosen = &found[i];
  if (!chosen) {
    std::fprintf(stderr, "host_window: no other TrueColor visual of depth %s\n", argv[1]);
    return 1;
  }
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes attributes{};
  attributes.colormap = XCreateColormap(display, root, chosen->visual, AllocNone);
  attributes.border_pixel = 0;
  attributes.background_pixel = 0;
  const Window window =
      XCreateWindow(display, root, 0, 0, kWidth, kHeight, 0, chosen->depth, InputOutput,
                    chosen->visual, CWColormap | CWBorderPixel | CWBackPixel, &attributes);
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  for (;;) pause();
}
