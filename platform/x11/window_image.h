#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

#include "magnify/magnifier.h"

namespace platform::x11 {

// The window's pixels on our side: an image in the window's own visual, held in memory shared
// with the X server where it offers that, so that sending a rectangle copies nothing through
// the connection.
class WindowImage {
 public:
  WindowImage() = default;
  WindowImage(const WindowImage&) = delete;
  WindowImage& operator=(const WindowImage&) = delete;
  ~WindowImage() { release(); }

  // Makes the image for a `width` x `height` window of `visual` and `depth`, replacing the
  // previous one. False for a visual without red, green and blue masks, or without memory.
  bool create(Display* display, Visual* visual, int depth, int width, int height);

  // Where the back buffer draws: the image's own pixels where they are laid out as ours
  // (0x00RRGGBB in 32 bits), else a copy that is converted as it is sent.
  magnify::PixelTarget pixels();

  // Sends `rect` of the pixels to the window. Shared pixels are read by the server when it
  // gets to the request: until wait_until_taken() they must not change.
  void send(Drawable window, GC gc, const magnify::PixelRect& rect);

  // Returns once the server has taken everything sent, so that the pixels may change again: at
  // once where the server's note that it has done so has come in, else after a round trip.
  void wait_until_taken();

 private:
  bool create_shared(Visual* visual, int depth, int width, int height);
  bool create_unshared(Visual* visual, int depth, int width, int height);
  bool has_our_layout(int depth) const;
  void convert(const magnify::PixelRect& rect);
  void release();

  // Where a channel's 8 bits go in the visual's pixel.
  struct Channel {
    int shift = 0;
    std::uint32_t top = 0;  // the largest value of the channel
  };
  static Channel channel(unsigned long mask);

  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shared_ = false;
  // The request that last sent shared pixels; 0 where none has since the image was made.
  unsigned long last_sent_ = 0;
  std::vector<std::uint32_t> copy_;  // in our layout, where the image's differs
  Channel red_, green_, blue_;
  unsigned long opaque_bits_ = 0;  // bits of the pixel that no colour uses, such as alpha
};

}  // namespace platform::x11
