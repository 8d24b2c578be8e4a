/*
 * Computes the expected magnifier output in double precision, plus seeded test images to run it
 * on. `sample` maps a target pixel's centre back into image coordinates and blends the four
 * nearest source pixels with bilinear weights. It returns unrounded channel values. `random_image`
 * fills a row-major image with pixels from a Mersenne Twister seeded by `seed`, so every run of a
 * test sees the same image.
 */
#include "tests/magnify/reference_magnifier.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace reference {

namespace {

// Returns the 8-bit channel at bit offset `shift` of a 0xAARRGGBB pixel: 24 is alpha, 16 red, 8
// green, 0 blue.
double channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

}  // namespace

Sample sample(const pixels::ImageView& image, double scale, int origin_x, int origin_y, int x,
              int y) {
  // Worked example: scale 2, origin 0, x 3 gives u = 3.5 / 2 - 0.5 = 1.25. So left is 1 and fx is
  // 0.25, which takes 75% of column 1 and 25% of column 2.
  const double u = (x - origin_x + 0.5) / scale - 0.5;
  const double v = (y - origin_y + 0.5) / scale - 0.5;
  const double left = std::floor(u);
  const double top = std::floor(v);
  const double fx = u - left;
  const double fy = v - top;
  const auto at = [&](double column, double row) {
    // Clamping repeats the edge pixels. Near the left edge u can be -0.25, whose floor -1 is read
    // as column 0; past the right edge left + 1 is read as the last column.
    const int cx = std::clamp(static_cast<int>(column), 0, image.width - 1);
    const int cy = std::clamp(static_cast<int>(row), 0, image.height - 1);
    return image.pixels[cy * image.pitch + cx];
  };
  const std::uint32_t corners[4] = {at(left, top), at(left + 1, top), at(left, top + 1),
                                    at(left + 1, top + 1)};
  // The four weights always sum to 1, so a neighbourhood of fully opaque pixels interpolates to
  // alpha 255.
  const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  Sample s;
  for (int i = 0; i < 4; ++i) {
    s.alpha += weights[i] * channel(corners[i], 24);
    s.red += weights[i] * channel(corners[i], 16);
    s.green += weights[i] * channel(corners[i], 8);
    s.blue += weights[i] * channel(corners[i], 0);
  }
  return s;
}

OwnedImage random_image(int width, int height, unsigned seed, bool any_alpha) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::uint32_t> byte(0, 255);
  OwnedImage image{std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height), width,
                   height};
  for (std::uint32_t& pixel : image.pixels) {
    if (any_alpha) {
      pixel =
          byte(generator) << 24 | byte(generator) << 16 | byte(generator) << 8 | byte(generator);
      continue;
    }
    // Intensity runs from 1 to 255, so a red or green pixel is never black in its colour channel.
    const std::uint32_t intensity = 1 + byte(generator) % 255;
    switch (byte(generator) % 3) {
      case 0:
        // Transparent black: every channel is 0.
        pixel = 0;
        break;
      case 1:
        pixel = 0xFF000000u | intensity << 16;
        break;
      default:
        pixel = 0xFF000000u | intensity << 8;
        break;
    }
  }
  return image;
}

}  // namespace reference
