/*
 * Renders frames on the CPU into a client-side image of the host's window and sends only the
 * changed rectangles to the X server, pacing each frame. make_cpu_host_renderer builds and sizes
 * the renderer, and resize remakes the image with the back buffer over its pixels. Every drawing
 * step first waits until the server has taken the previous frame, because the server reads the
 * same pixels.
 */
#include "magnify/back_buffer.h"
#include "pixels/frame_fit.h"
#include "platform/common/frame_pacer.h"
#include "platform/x11/host_renderer.h"
#include "platform/x11/window_image.h"

namespace platform::x11 {

namespace {

class CpuHostRenderer final : public HostRenderer {
 public:
  CpuHostRenderer(Display* display, Window window, const XWindowAttributes& attributes)
      : display_(display),
        window_(window),
        gc_(XCreateGC(display, window, 0, nullptr)),
        visual_(attributes.visual),
        depth_(attributes.depth) {}
  ~CpuHostRenderer() override { XFreeGC(display_, gc_); }

  bool resize(int width, int height) override {
    // Detached first, so it never points into the old image's pixels; if create fails it stays
    // detached and present() does nothing.
    back_ = magnify::BackBuffer{};
    if (!image_.create(display_, visual_, depth_, width, height)) return false;
    // Frame and window share one size, so one frame pixel falls on one window pixel.
    back_.attach(image_.pixels(), pixels::fit_frame(width, height, width, height));
    return true;
  }

  void clear() override { back_.clear(); }

  void draw(const pixels::ImageView& image, int scale) override {
    image_.wait_until_taken();
    back_.draw(image, scale);
  }

  void draw_over(const pixels::ImageView& image, int x, int y) override {
    image_.wait_until_taken();
    back_.draw_over(image, x, y);
  }

  void present(bool everything) override {
    if (!back_.attached()) return;
    image_.wait_until_taken();
    back_.settle();
    // Sent before the pause rather than after it: the server takes the pixels meanwhile, and
    // says so before the next frame changes them.
    back_.send_changes([this](const magnify::PixelRect& rect) { image_.send(window_, gc_, rect); },
                       everything);
    XFlush(display_);
    pacer_.wait();
  }

 private:
  Display* display_;
  Window window_;
  GC gc_;
  Visual* visual_;
  int depth_;
  WindowImage image_;
  magnify::BackBuffer back_;
  FramePacer pacer_;
};

}  // namespace

std::unique_ptr<HostRenderer> make_cpu_host_renderer(Display* display, Window window,
                                                     const XWindowAttributes& attributes) {
  auto renderer = std::make_unique<CpuHostRenderer>(display, window, attributes);
  // Null where no image of the window's size can be made.
  if (!renderer->resize(attributes.width, attributes.height)) return nullptr;
  return renderer;
}

}  // namespace platform::x11
