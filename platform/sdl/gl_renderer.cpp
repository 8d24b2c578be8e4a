/*
 * Draws frames through a GL context on the SDL window, with a GlCanvas doing the drawing at the
 * window's drawable size. make_gl_renderer returns null where the context, making it current or
 * starting the canvas fails. has_hardware_gl decides beforehand, from a hidden probe window,
 * whether a GL renderer is worth making.
 */
#include "platform/common/frame_pacer.h"
#include "platform/gl/gl_canvas.h"
#include "platform/sdl/renderer.h"

namespace platform::sdl {

namespace {

class GlRenderer final : public Renderer {
 public:
  GlRenderer(SDL_Window* window, const pixels::FrameFit& fit, bool vsync)
      : window_(window), context_(SDL_GL_CreateContext(window)) {
    // On any failure here usable_ stays false and the destructor still deletes a context that was
    // made.
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0 ||
        !canvas_.start(SDL_GL_GetProcAddress))
      return;
    // Swaps wait for the vertical blank only where it was asked for and the driver accepts an
    // interval of 1.
    vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Without vsync the interval is set to 0 explicitly, and present waits on pacer_ before each
    // swap instead.
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    usable_ = true;
    resize(fit);
  }
  ~GlRenderer() override {
    if (context_) SDL_GL_DeleteContext(context_);
  }

  bool usable() const { return usable_; }

  void resize(const pixels::FrameFit& fit) override {
    int width = 0;
    int height = 0;
    // The drawable size is in pixels and can differ from the window's size on a scaled display.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    canvas_.resize(width, height, fit);
  }

  void clear() override { canvas_.clear(); }

  void draw(const pixels::ImageView& image, int scale) override { canvas_.draw(image, scale); }

  void present() override {
    if (!vsync_) pacer_.wait();
    SDL_GL_SwapWindow(window_);
  }

  void read_back(std::vector<std::uint32_t>& pixels) override { canvas_.read_back(pixels); }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  gl::GlCanvas canvas_;
  bool usable_ = false;
  bool vsync_ = false;
  FramePacer pacer_;
};

}  // namespace

std::unique_ptr<Renderer> make_gl_renderer(SDL_Window* window, const pixels::FrameFit& fit,
                                           bool vsync) {
  auto renderer = std::make_unique<GlRenderer>(window, fit, vsync);
  // An unusable renderer is destroyed here, along with any context it made.
  if (!renderer->usable()) return nullptr;
  return renderer;
}

bool has_hardware_gl(const DisplayTraits& traits) {
  // A GL context of a software rasteriser loads the whole rasteriser: a tenth of a second and
  // more before the first frame.
  if (!traits.may_have_hardware_gl) return false;
  // A hidden 1 by 1 window gives a context to ask without anything showing on screen.
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool hardware = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    gl::GlFunctions gl;
    hardware = SDL_GL_MakeCurrent(probe, context) == 0 && gl.load(SDL_GL_GetProcAddress) &&
               !gl::is_software_renderer(gl);
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

}  // namespace platform::sdl
