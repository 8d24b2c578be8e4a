#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/sdl/framebuffer.h"
#include "platform/x11/window_image.h"
#include "platform/x11/x_errors.h"

namespace platform::sdl {

namespace {

// SDL's own framebuffer waits, after every send, until the server has taken the pixels: a
// round trip a frame, and one more wake-up of the program. This one lets the server answer
// while the program pauses between frames, and looks at the answer only before it changes the
// pixels again.
class XImageFramebuffer final : public Framebuffer {
 public:
  XImageFramebuffer(::Display* display, Window window) : display_(display), window_(window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window_, &attributes)) return;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    // A refused segment must come back as a noted error, not end the program. Where no image
    // can be had, there are no pixels.
    const x11::XErrorsNoted noted;
    image_.create(display_, attributes.visual, attributes.depth, attributes.width,
                  attributes.height);
  }
  ~XImageFramebuffer() override {
    if (gc_) XFreeGC(display_, gc_);
  }

  magnify::PixelTarget pixels() override { return image_.pixels(); }

  void wait_until_taken() override { image_.wait_until_taken(); }

  bool serves(int width, int height) override {
    const magnify::PixelTarget target = image_.pixels();
    return target.width == width && target.height == height;
  }

  void send(const std::vector<SDL_Rect>& rects) override {
    for (const SDL_Rect& rect : rects)
      image_.send(window_, gc_, {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h});
    XFlush(display_);
  }

 private:
  ::Display* display_;
  Window window_;
  GC gc_ = nullptr;
  x11::WindowImage image_;
};

}  // namespace

std::unique_ptr<Framebuffer> make_x_image_framebuffer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto framebuffer =
      std::make_unique<XImageFramebuffer>(info.info.x11.display, info.info.x11.window);
  if (!framebuffer->pixels().pixels) return nullptr;
  return framebuffer;
}

}  // namespace platform::sdl
