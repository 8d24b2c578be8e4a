#include "platform/common/back_buffer.h"
#include "platform/common/frame_pacer.h"
#include "platform/sdl/renderer.h"

namespace platform::sdl {

namespace {

bool is_direct_format(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Rect to_sdl(const PixelRect& rect) {
  return {rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
}

class CpuRenderer final : public Renderer {
 public:
  CpuRenderer(SDL_Window* window, const FrameFit& fit) : window_(window) { resize(fit); }
  ~CpuRenderer() override { free_shadow(); }

  bool usable() const { return back_.attached(); }

  void resize(const FrameFit& fit) override {
    fit_ = fit;
    free_shadow();
    back_ = BackBuffer{};
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Other framebuffer formats get a shadow in ours, converted per changed rectangle.
    if (!is_direct_format(surface->format->format)) {
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!shadow_) return;
    }
    SDL_Surface* drawn = shadow_ ? shadow_ : surface;
    back_.attach({static_cast<std::uint32_t*>(drawn->pixels), drawn->w, drawn->h,
                  drawn->pitch / static_cast<int>(sizeof(std::uint32_t))},
                 fit);
    rects_.reserve(back_.changed().capacity());
  }

  void clear() override { back_.clear(); }

  void draw(const ImageView& image, int scale) override { back_.draw(image, scale); }

  void present() override {
    if (!usable()) return;
    back_.settle();
    rects_.clear();
    back_.send_changes([this](const PixelRect& rect) { rects_.push_back(to_sdl(rect)); });
    if (shadow_) convert_changes();
    pacer_.wait();
    if (!rects_.empty())
      SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }

  void read_back(std::vector<std::uint32_t>& pixels) override {
    pixels.assign(static_cast<std::size_t>(fit_.frame_width) * fit_.frame_height, 0);
    const PixelTarget& target = back_.target();
    for (int y = 0; y < fit_.frame_height && fit_.origin_y + y < target.height; ++y)
      for (int x = 0; x < fit_.frame_width && fit_.origin_x + x < target.width; ++x)
        pixels[static_cast<std::size_t>(y) * fit_.frame_width + x] =
            target.pixels[static_cast<std::ptrdiff_t>(fit_.origin_y + y) * target.pitch +
                          fit_.origin_x + x] &
            0x00FFFFFFu;
  }

 private:
  void free_shadow() {
    if (shadow_) SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
  }

  void convert_changes() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    for (SDL_Rect rect : rects_) {
      SDL_Rect destination = rect;  // the blit may clip it
      SDL_BlitSurface(shadow_, &rect, surface, &destination);
    }
  }

  SDL_Window* window_;
  FrameFit fit_;
  SDL_Surface* shadow_ = nullptr;
  BackBuffer back_;
  std::vector<SDL_Rect> rects_;
  FramePacer pacer_;
};

}  // namespace

std::unique_ptr<Renderer> make_cpu_renderer(SDL_Window* window, const FrameFit& fit) {
  auto renderer = std::make_unique<CpuRenderer>(window, fit);
  if (!renderer->usable()) return nullptr;
  return renderer;
}

}  // namespace platform::sdl
