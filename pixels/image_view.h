#pragma once

#include <cstdint>

namespace pixels {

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

}  // namespace pixels
