#pragma once

#include <cstdint>
#include <vector>

#include "pixels/image_view.h"

namespace reference {

// One target pixel of the textbook magnification, in exact arithmetic.
struct Sample {
  double alpha = 0.0;  // interpolated, 0..255
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  bool drawn() const { return alpha >= 128.0; }
};

// Bilinear interpolation between pixel centres, edges clamped, of `image` placed with its
// top-left corner at target (origin_x, origin_y), `scale` target pixels per image pixel; the
// sample for target pixel (x, y).
Sample sample(const pixels::ImageView& image, double scale, int origin_x, int origin_y, int x,
              int y);

// A row-major image from a list of 0xAARRGGBB pixels.
struct OwnedImage {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  pixels::ImageView view() const { return {pixels.data(), width, height, width}; }
};

// Pixels like those of the field image: transparent black, or opaque red or green of a random
// intensity. `any_alpha` draws every channel at random instead.
OwnedImage random_image(int width, int height, unsigned seed, bool any_alpha);

}  // namespace reference
