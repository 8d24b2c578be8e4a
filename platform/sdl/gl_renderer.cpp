#include "platform/common/frame_pacer.h"
#include "platform/sdl/gl_functions.h"
#include "platform/sdl/renderer.h"

namespace platform::sdl {

namespace {

// Fragments whose interpolated alpha is below 128 of 255 leave the back buffer as it is.
constexpr GLfloat kMaskAlpha = 128.0f / 255.0f;

class GlRenderer final : public Renderer {
 public:
  GlRenderer(SDL_Window* window, const FrameFit& fit, bool vsync)
      : window_(window), context_(SDL_GL_CreateContext(window)) {
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0 || !gl_.load()) return;
    vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    gl_.GenTextures(1, &texture_);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    gl_.AlphaFunc(GL_GEQUAL, kMaskAlpha);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    usable_ = true;
    resize(fit);
  }
  ~GlRenderer() override {
    if (context_) SDL_GL_DeleteContext(context_);
  }

  bool usable() const { return usable_; }

  void resize(const FrameFit& fit) override {
    fit_ = fit;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    drawable_height_ = height;
    gl_.Viewport(0, 0, width, height);
    gl_.MatrixMode(GL_PROJECTION);
    gl_.LoadIdentity();
    // Window pixels, y growing downward, like the frame.
    gl_.Ortho(0.0, width, height, 0.0, -1.0, 1.0);
    gl_.MatrixMode(GL_MODELVIEW);
    gl_.LoadIdentity();
    clear();
  }

  void clear() override { gl_.Clear(GL_COLOR_BUFFER_BIT); }

  void draw(const ImageView& image, int scale) override {
    if (image.width <= 0 || image.height <= 0 || scale <= 0) return;
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, image.pitch);
    // 0xAARRGGBB words are BGRA in memory on every byte order with this type.
    if (image.width != texture_width_ || image.height != texture_height_) {
      gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, image.pixels);
      texture_width_ = image.width;
      texture_height_ = image.height;
    } else {
      gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, image.pixels);
    }
    const double left = fit_.origin_x;
    const double top = fit_.origin_y;
    const double right = left + image.width * scale * fit_.scale;
    const double bottom = top + image.height * scale * fit_.scale;
    gl_.Enable(GL_TEXTURE_2D);
    gl_.Enable(GL_ALPHA_TEST);
    gl_.Begin(GL_QUADS);
    gl_.TexCoord2d(0.0, 0.0);
    gl_.Vertex2d(left, top);
    gl_.TexCoord2d(1.0, 0.0);
    gl_.Vertex2d(right, top);
    gl_.TexCoord2d(1.0, 1.0);
    gl_.Vertex2d(right, bottom);
    gl_.TexCoord2d(0.0, 1.0);
    gl_.Vertex2d(left, bottom);
    gl_.End();
    gl_.Disable(GL_ALPHA_TEST);
    gl_.Disable(GL_TEXTURE_2D);
  }

  void present() override {
    if (!vsync_) pacer_.wait();
    SDL_GL_SwapWindow(window_);
  }

  void read_back(std::vector<std::uint32_t>& pixels) override {
    const int width = fit_.frame_width;
    const int height = fit_.frame_height;
    std::vector<std::uint32_t> bottom_up(static_cast<std::size_t>(width) * height);
    gl_.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(fit_.origin_x, drawable_height_ - fit_.origin_y - height, width, height,
                   GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottom_up.data());
    pixels.resize(bottom_up.size());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[static_cast<std::size_t>(y) * width + x] =
            bottom_up[static_cast<std::size_t>(height - 1 - y) * width + x] & 0x00FFFFFFu;
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  GlFunctions gl_;
  FrameFit fit_;
  bool usable_ = false;
  bool vsync_ = false;
  GLuint texture_ = 0;
  int texture_width_ = 0;
  int texture_height_ = 0;
  int drawable_height_ = 0;
  FramePacer pacer_;
};

}  // namespace

std::unique_ptr<Renderer> make_gl_renderer(SDL_Window* window, const FrameFit& fit, bool vsync) {
  auto renderer = std::make_unique<GlRenderer>(window, fit, vsync);
  if (!renderer->usable()) return nullptr;
  return renderer;
}

bool has_hardware_gl(const DisplayTraits& traits) {
  // A GL context of a software rasteriser loads the whole rasteriser: a tenth of a second and
  // more before the first frame.
  if (!traits.may_have_hardware_gl) return false;
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool hardware = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    GlFunctions gl;
    hardware = SDL_GL_MakeCurrent(probe, context) == 0 && gl.load() && !is_software_renderer(gl);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

}  // namespace platform::sdl
