#pragma once

#include <cstdint>

namespace platform {

// A read-only view of a row-major image of 0xAARRGGBB pixels; pixel (x, y) is
// pixels[y * pitch + x].
struct ImageView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  // Where the image's maker knows it, one flag a row: zero where the row is the same as in the
  // image it made for the drawing before, non-zero where it may differ. Null where unknown: the
  // drawing then compares for itself.
  const std::uint8_t* changed_rows = nullptr;
};

// The back buffer of the open display, full screen (display.h) or a host's window
// (window_display.h).

// Fills the whole back buffer with black.
void clear_back_buffer();

// Draws `image` onto the back buffer with its top-left corner at the display's top-left,
// each pixel covering a `scale` x `scale` square: bilinear filtering, outermost pixels
// repeated at the edges, and a mask that keeps the back buffer wherever the interpolated
// alpha is below 128. The drawing scale is 1 again afterwards.
void draw_image_scaled(const ImageView& image, int scale);

// Shows the back buffer, paced to 60 frames a second.
void present_frame();

}  // namespace platform
