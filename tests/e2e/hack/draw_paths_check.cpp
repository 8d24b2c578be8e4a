// Draws a small known image through one of the hack's drawing paths into a window of a chosen
// visual, as a host would hand it over, and compares what the window shows with exact bilinear
// filtering plus mask, and a readout copied over it pixel for pixel. The window starts smaller
// than the picture and is then resized, so the drawing must follow the host's size.
// Exit status 0 when every pixel matches.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/window_display.h"
#include "platform/x11/host_draw_path.h"
#include "tests/magnify/known_image_check.h"

namespace {

using platform::x11::HostDrawPath;

constexpr int kScale = 4;
constexpr unsigned kFirstSize = 5;
// How long the server may take to pass the host's resize and the frame on.
constexpr auto kPresentWait = std::chrono::seconds(5);
constexpr auto kPollPeriod = std::chrono::milliseconds(10);
// A readout beside the picture, in colours the picture lacks.
constexpr int kReadoutWidth = 3;
constexpr int kReadoutHeight = 2;
constexpr std::uint32_t kReadout[kReadoutWidth * kReadoutHeight] = {
    0xFFFFFFFFu, 0xFF0000FFu, 0xFF123456u, 0xFF00FFFFu, 0xFFFFFF00u, 0xFF808080u};

struct Case {
  std::string_view name;
  HostDrawPath path;
  // Taken by the hack's own rule instead of forced: this server's GL is drawn in software.
  bool by_rule;
  // The host's visual: the screen's own, or a TrueColor one of `depth` with or without GL
  // double buffering. At depth 32 the window's pixels have alpha, which must show opaque.
  enum class Visual { kDefault, kDoubleBuffered, kSingleBuffered } visual;
  int depth;
  // The drawing has a child window of its own covering the host's.
  bool child;
};

constexpr Case kCases[] = {
    {"by-rule", HostDrawPath::kCpu, true, Case::Visual::kDoubleBuffered, 24, false},
    {"cpu", HostDrawPath::kCpu, false, Case::Visual::kDefault, 24, false},
    {"cpu-alpha", HostDrawPath::kCpu, false, Case::Visual::kDoubleBuffered, 32, false},
    {"gl", HostDrawPath::kGl, false, Case::Visual::kDoubleBuffered, 24, false},
    {"gl-alpha", HostDrawPath::kGl, false, Case::Visual::kDoubleBuffered, 32, false},
    {"gl-child", HostDrawPath::kGl, false, Case::Visual::kSingleBuffered, 24, true},
};

bool has_gl_double_buffer(Display* display, XVisualInfo& info, bool wanted) {
  int gl = 0;
  int double_buffer = 0;
  glXGetConfig(display, &info, GLX_USE_GL, &gl);
  glXGetConfig(display, &info, GLX_DOUBLEBUFFER, &double_buffer);
  return gl && (double_buffer != 0) == wanted;
}

// A TrueColor visual as `test` asks; null where the screen has none.
Visual* host_visual(Display* display, const Case& test) {
  const int screen = DefaultScreen(display);
  if (test.visual == Case::Visual::kDefault) return DefaultVisual(display, screen);
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.depth = test.depth;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask,
                                      &wanted, &count);
  Visual* chosen = nullptr;
  for (int i = 0; i < count && !chosen; ++i)
    if (has_gl_double_buffer(display, found[i], test.visual == Case::Visual::kDoubleBuffered))
      chosen = found[i].visual;
  if (found) XFree(found);
  return chosen;
}

Window make_host_window(Display* display, Visual* visual, int depth) {
  const Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes{};
  attributes.colormap = XCreateColormap(display, root, visual, AllocNone);
  attributes.border_pixel = 0;
  attributes.background_pixel = 0;
  const Window window =
      XCreateWindow(display, root, 0, 0, kFirstSize, kFirstSize, 0, depth, InputOutput, visual,
                    CWColormap | CWBorderPixel | CWBackPixel, &attributes);
  XMapWindow(display, window);
  XSync(display, False);
  return window;
}

// The windows that the drawing made inside the host's, and whether each covers it.
bool children_as_expected(Display* display, Window host, bool child, int width, int height) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, host, &root, &parent, &children, &count);
  bool expected = count == (child ? 1u : 0u);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, children[i], &attributes);
    expected = expected && attributes.x == 0 && attributes.y == 0 && attributes.width == width &&
               attributes.height == height && attributes.map_state == IsViewable;
  }
  if (children) XFree(children);
  return expected;
}

// What the window shows, as rows of 0xAARRGGBB at depth 32, else of 0x00RRGGBB.
std::vector<std::uint32_t> shown(Display* display, Window window, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y));
  XDestroyImage(image);
  return pixels;
}

// What the window shows once the frame has arrived: it is sent over the drawing's own
// connection to the server, which need not have carried it out before this one asks.
std::vector<std::uint32_t> shown_once_presented(Display* display, Window window, int width,
                                                int height, int readout_left) {
  const auto deadline = std::chrono::steady_clock::now() + kPresentWait;
  for (;;) {
    std::vector<std::uint32_t> pixels = shown(display, window, width, height);
    if ((pixels[readout_left] & 0x00FFFFFFu) == (kReadout[0] & 0x00FFFFFFu) ||
        std::chrono::steady_clock::now() > deadline)
      return pixels;
    std::this_thread::sleep_for(kPollPeriod);
  }
}

int readout_differences(const Case& test, const std::vector<std::uint32_t>& pixels, int pitch,
                        int left) {
  int differences = 0;
  for (int y = 0; y < kReadoutHeight; ++y)
    for (int x = 0; x < kReadoutWidth; ++x) {
      const std::uint32_t got =
          pixels[static_cast<std::size_t>(y) * pitch + left + x] & 0x00FFFFFFu;
      const std::uint32_t expected = kReadout[y * kReadoutWidth + x] & 0x00FFFFFFu;
      if (got == expected) continue;
      std::fprintf(stderr, "%s: readout pixel %d,%d shows %06X, expected %06X\n", test.name.data(),
                   x, y, got, expected);
      ++differences;
    }
  return differences;
}

// The drawing hears of the host's resize over its own connection, in a moment.
bool resize_noticed() {
  const auto deadline = std::chrono::steady_clock::now() + kPresentWait;
  while (platform::check_window() != platform::WindowChange::kResized) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollPeriod);
  }
  return true;
}

// Pixels whose alpha is not opaque, where the window has alpha.
int see_through_pixels(const Case& test, const std::vector<std::uint32_t>& pixels) {
  int count = 0;
  for (const std::uint32_t pixel : pixels) count += (pixel >> 24) != 0xFFu;
  if (count) std::fprintf(stderr, "%s: %d pixels are not opaque\n", test.name.data(), count);
  return count;
}

int check(const Case& test) {
  if (!test.by_rule) platform::x11::force_host_draw_path(test.path);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  Visual* visual = host_visual(display, test);
  if (!visual) {
    std::fprintf(stderr, "%s: the screen has no such visual\n", test.name.data());
    return 1;
  }
  const Window host = make_host_window(display, visual, test.depth);
  if (platform::attach_window(host) != platform::AttachResult::kAttached ||
      platform::x11::host_draw_path() != test.path) {
    std::fprintf(stderr, "%s: the drawing path is not the one expected\n", test.name.data());
    return 1;
  }
  const reference::OwnedImage image = reference::known_image();
  const int width = image.width * kScale + kReadoutWidth;
  const int height = image.height * kScale;
  XResizeWindow(display, host, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display, False);
  if (!resize_noticed()) {
    std::fprintf(stderr, "%s: the resize went unnoticed\n", test.name.data());
    return 1;
  }
  if (!children_as_expected(display, host, test.child, width, height)) {
    std::fprintf(stderr, "%s: the windows inside the host's are not as expected\n",
                 test.name.data());
    return 1;
  }
  platform::clear_back_buffer();
  platform::draw_image_scaled(image.view(), kScale);
  platform::draw_over({kReadout, kReadoutWidth, kReadoutHeight, kReadoutWidth},
                      image.width * kScale, 0);
  platform::present_frame();
  const std::vector<std::uint32_t> pixels =
      shown_once_presented(display, host, width, height, image.width * kScale);
  const int differences =
      reference::count_differences(test.name.data(), image, kScale, pixels, width) +
      readout_differences(test, pixels, width, image.width * kScale) +
      (test.depth == 32 ? see_through_pixels(test, pixels) : 0);
  XCloseDisplay(display);
  return differences ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Case& test : kCases)
    if (argc == 2 && test.name == argv[1]) return check(test);
  std::fprintf(stderr, "usage: draw_paths_check by-rule|cpu|cpu-alpha|gl|gl-alpha|gl-child\n");
  return 2;
}
