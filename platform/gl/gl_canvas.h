#pragma once

#include <cstdint>
#include <vector>

#include "pixels/frame_fit.h"
#include "platform/gl/gl_functions.h"
#include "platform/image_display.h"

namespace platform::gl {

// The back buffer operations drawn with fixed-function GL into the current context: the image
// as a texture with linear filtering, edges clamped and an alpha test at 128 of 255 (the mask),
// a readout copied over it as it is. Whoever made the context keeps it current, swaps and paces.
class GlCanvas {
 public:
  // Sets the current context up; false where it lacks an entry point.
  bool start(ProcLookup lookup);
  const GlFunctions& functions() const { return gl_; }

  // The drawable is `width` x `height` window pixels, with the frame placed in it as `fit`
  // says; it is black afterwards.
  void resize(int width, int height, const pixels::FrameFit& fit);
  void clear();
  void draw(const pixels::ImageView& image, int scale);
  void draw_over(const pixels::ImageView& image, int x, int y);
  // The back buffer's frame area as 0x00RRGGBB rows, frame_width x frame_height.
  void read_back(std::vector<std::uint32_t>& pixels);

 private:
  struct Texture {
    GLuint name = 0;
    int width = 0;
    int height = 0;
  };

  void make_texture(Texture& texture, GLint filter);
  void upload(Texture& texture, const pixels::ImageView& image);
  void quad(double left, double top, double right, double bottom);

  GlFunctions gl_;
  pixels::FrameFit fit_;
  int drawable_height_ = 0;
  Texture frame_;
  Texture overlay_;
};

}  // namespace platform::gl
