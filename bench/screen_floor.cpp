// screen_floor: until it is ended, shows a new frame on the whole of the X display's root window
// 60 times a second, with every pixel changed, and does nothing else. The frame goes out as the
// hack's does (shared memory, paced the same way) and is written with the fastest stores, so
// what it and the X server cost is the least that any program changing every pixel of that
// screen at that rate can cost on the CPU path.
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "magnify/forms.h"
#include "platform/common/frame_pacer.h"
#include "platform/x11/window_image.h"

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "screen_floor: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  platform::x11::WindowImage image;
  if (!image.create(display, attributes.visual, attributes.depth, attributes.width,
                    attributes.height)) {
    std::fprintf(stderr, "screen_floor: cannot draw in the root window's visual\n");
    return 1;
  }
  const GC gc = XCreateGC(display, root, 0, nullptr);
  const magnify::PixelTarget target = image.pixels();
  const magnify::PixelRect whole{0, 0, target.width, target.height};
  const magnify::StreamPixels stream = magnify::fastest_forms().stream_pixels;
  // Two rows of one grey each, a frame apart: every pixel changes every frame.
  const std::vector<std::uint32_t> greys[2] = {
      std::vector<std::uint32_t>(static_cast<std::size_t>(target.width), 0xFF404040u),
      std::vector<std::uint32_t>(static_cast<std::size_t>(target.width), 0xFF808080u)};
  platform::FramePacer pacer;
  for (unsigned frame = 0;; ++frame) {
    image.wait_until_taken();
    const std::uint32_t* row = greys[frame % 2].data();
    for (int y = 0; y < target.height; ++y)
      stream(row, target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, target.width);
    magnify::streaming_done();
    image.send(root, gc, whole);
    XFlush(display);
    pacer.wait();
  }
}
