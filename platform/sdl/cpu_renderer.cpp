/*
 * Draws frames on the CPU into a framebuffer bound to the SDL window, and on each present sends
 * only the rectangles that changed. resize tries an X image framebuffer first and an SDL surface
 * framebuffer second, then attaches the BackBuffer to its pixels. draw and present both wait until
 * the server has taken the previous frame before they touch the pixels. make_cpu_renderer returns
 * null where neither kind of framebuffer could be made.
 */
#include "magnify/back_buffer.h"
#include "platform/common/frame_pacer.h"
#include "platform/sdl/framebuffer.h"
#include "platform/sdl/renderer.h"

namespace platform::sdl {

namespace {

// PixelRect is half-open: x1 and y1 lie one past the last pixel. For example, x0 2 and x1 10 give
// w 8.
SDL_Rect to_sdl(const magnify::PixelRect& rect) {
  return {rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
}

class CpuRenderer final : public Renderer {
 public:
  CpuRenderer(SDL_Window* window, const pixels::FrameFit& fit) : window_(window) { resize(fit); }

  bool usable() const { return back_.attached(); }

  void resize(const pixels::FrameFit& fit) override {
    fit_ = fit;
    // The back buffer is detached first, so if no framebuffer can be made below, usable() reports
    // false and draw and present do nothing.
    back_ = magnify::BackBuffer{};
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Start-up refits the window once more at the same size; a new image would cost its pages.
    if (!framebuffer_ || !framebuffer_->serves(width, height)) {
      framebuffer_.reset();
      framebuffer_ = make_x_image_framebuffer(window_);
      if (!framebuffer_) framebuffer_ = make_surface_framebuffer(window_);
      if (!framebuffer_) return;
    }
    framebuffer_->wait_until_taken();
    back_.attach(framebuffer_->pixels(), fit);
    rects_.reserve(back_.changed().capacity());
  }

  void clear() override { back_.clear(); }

  void draw(const pixels::ImageView& image, int scale) override {
    if (!usable()) return;
    framebuffer_->wait_until_taken();
    back_.draw(image, scale);
  }

  void present() override {
    if (!usable()) return;
    framebuffer_->wait_until_taken();
    back_.settle();
    rects_.clear();
    // After content_lost, the whole target is sent once instead of only the changes, and the flag
    // is cleared after that one present.
    back_.send_changes([this](const magnify::PixelRect& rect) { rects_.push_back(to_sdl(rect)); },
                       send_everything_);
    send_everything_ = false;
    // Sent before the pause rather than after it: the server takes the pixels meanwhile, and
    // says so before the next frame changes them.
    framebuffer_->send(rects_);
    pacer_.wait();
  }

  void content_lost() override { send_everything_ = true; }

  void read_back(std::vector<std::uint32_t>& pixels) override {
    // Frame pixels that fall outside the target stay 0, which is black; pixels inside have their
    // top byte masked off.
    pixels.assign(static_cast<std::size_t>(fit_.frame_width) * fit_.frame_height, 0);
    const magnify::PixelTarget& target = back_.target();
    for (int y = 0; y < fit_.frame_height && fit_.origin_y + y < target.height; ++y)
      for (int x = 0; x < fit_.frame_width && fit_.origin_x + x < target.width; ++x)
        pixels[static_cast<std::size_t>(y) * fit_.frame_width + x] =
            target.pixels[static_cast<std::ptrdiff_t>(fit_.origin_y + y) * target.pitch +
                          fit_.origin_x + x] &
            0x00FFFFFFu;
  }

 private:
  SDL_Window* window_;
  pixels::FrameFit fit_;
  std::unique_ptr<Framebuffer> framebuffer_;
  magnify::BackBuffer back_;
  std::vector<SDL_Rect> rects_;
  bool send_everything_ = false;
  FramePacer pacer_;
};

}  // namespace

std::unique_ptr<Renderer> make_cpu_renderer(SDL_Window* window, const pixels::FrameFit& fit) {
  auto renderer = std::make_unique<CpuRenderer>(window, fit);
  // The caller gets null rather than a renderer with no framebuffer.
  if (!renderer->usable()) return nullptr;
  return renderer;
}

}  // namespace platform::sdl
