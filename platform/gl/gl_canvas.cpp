#include "platform/gl/gl_canvas.h"

namespace platform::gl {

namespace {

// Fragments whose interpolated alpha is below 128 of 255 leave the back buffer as it is.
constexpr GLfloat kMaskAlpha = 128.0f / 255.0f;

}  // namespace

bool GlCanvas::start(ProcLookup lookup) {
  if (!gl_.load(lookup)) return false;
  make_texture(frame_, GL_LINEAR);
  // The readout is copied pixel for pixel.
  make_texture(overlay_, GL_NEAREST);
  gl_.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl_.AlphaFunc(GL_GEQUAL, kMaskAlpha);
  gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  return true;
}

void GlCanvas::make_texture(Texture& texture, GLint filter) {
  gl_.GenTextures(1, &texture.name);
  gl_.BindTexture(GL_TEXTURE_2D, texture.name);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlCanvas::resize(int width, int height, const pixels::FrameFit& fit) {
  fit_ = fit;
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

void GlCanvas::clear() {
  // Drawing leaves alpha as the clear made it, opaque: a window of a visual with alpha would
  // otherwise show the mask's edges half transparent where a compositor blends it.
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void GlCanvas::upload(Texture& texture, const pixels::ImageView& image) {
  gl_.BindTexture(GL_TEXTURE_2D, texture.name);
  gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, image.pitch);
  // 0xAARRGGBB words are BGRA in memory on every byte order with this type.
  if (image.width != texture.width || image.height != texture.height) {
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
                   GL_UNSIGNED_INT_8_8_8_8_REV, image.pixels);
    texture.width = image.width;
    texture.height = image.height;
  } else {
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, image.pixels);
  }
}

void GlCanvas::quad(double left, double top, double right, double bottom) {
  gl_.Enable(GL_TEXTURE_2D);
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
  gl_.Disable(GL_TEXTURE_2D);
}

void GlCanvas::draw(const pixels::ImageView& image, int scale) {
  if (image.width <= 0 || image.height <= 0 || scale <= 0) return;
  upload(frame_, image);
  const double left = fit_.origin_x;
  const double top = fit_.origin_y;
  gl_.Enable(GL_ALPHA_TEST);
  quad(left, top, left + image.width * scale * fit_.scale, top + image.height * scale * fit_.scale);
  gl_.Disable(GL_ALPHA_TEST);
}

void GlCanvas::draw_over(const pixels::ImageView& image, int x, int y) {
  if (image.width <= 0 || image.height <= 0) return;
  upload(overlay_, image);
  quad(x, y, x + image.width, y + image.height);
}

void GlCanvas::read_back(std::vector<std::uint32_t>& pixels) {
  const int width = fit_.frame_width;
  const int height = fit_.frame_height;
  std::vector<std::uint32_t> bottom_up(static_cast<std::size_t>(width) * height);
  gl_.PixelStorei(GL_PACK_ROW_LENGTH, 0);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_.ReadPixels(fit_.origin_x, drawable_height_ - fit_.origin_y - height, width, height, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, bottom_up.data());
  pixels.resize(bottom_up.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * width + x] =
          bottom_up[static_cast<std::size_t>(height - 1 - y) * width + x] & 0x00FFFFFFu;
}

}  // namespace platform::gl
