#include "platform/sdl/framebuffer.h"

namespace platform::sdl {

namespace {

bool is_direct_format(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// SDL's framebuffer waits for the server to take the pixels as it sends them.
class SurfaceFramebuffer final : public Framebuffer {
 public:
  explicit SurfaceFramebuffer(SDL_Window* window) : window_(window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Other framebuffer formats get a shadow in ours, converted per changed rectangle.
    if (!is_direct_format(surface->format->format)) {
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!shadow_) return;
    }
    drawn_ = shadow_ ? shadow_ : surface;
  }
  ~SurfaceFramebuffer() override {
    if (shadow_) SDL_FreeSurface(shadow_);
  }

  magnify::PixelTarget pixels() override {
    if (!drawn_) return {};
    return {static_cast<std::uint32_t*>(drawn_->pixels), drawn_->w, drawn_->h,
            drawn_->pitch / static_cast<int>(sizeof(std::uint32_t))};
  }

  void wait_until_taken() override {}

  // SDL makes a new framebuffer whenever the window's size is set, even to the same size.
  bool serves(int, int) override { return false; }

  void send(const std::vector<SDL_Rect>& rects) override {
    if (rects.empty()) return;
    if (shadow_) convert(rects);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }

 private:
  void convert(const std::vector<SDL_Rect>& rects) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    for (SDL_Rect rect : rects) {
      SDL_Rect destination = rect;  // the blit may clip it
      SDL_BlitSurface(shadow_, &rect, surface, &destination);
    }
  }

  SDL_Window* window_;
  SDL_Surface* shadow_ = nullptr;
  SDL_Surface* drawn_ = nullptr;
};

}  // namespace

std::unique_ptr<Framebuffer> make_surface_framebuffer(SDL_Window* window) {
  auto framebuffer = std::make_unique<SurfaceFramebuffer>(window);
  if (!framebuffer->pixels().pixels) return nullptr;
  return framebuffer;
}

}  // namespace platform::sdl
