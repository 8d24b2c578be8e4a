/*
 * Stands in for platform::draw_image_scaled in tests. It copies each drawn image, without its row
 * padding, into one function-static DrawnImage, keeping the scale and counting the calls, so a
 * test can inspect the last frame.
 */
#include "platform/image_display.h"
#include "tests/support/fake_platform.h"

namespace fake_platform {

// A function-static object is built on first use and lives for the whole run, so calls keeps
// counting across tests unless a test resets it.
DrawnImage& last_drawn_image() {
  static DrawnImage image;
  return image;
}

}  // namespace fake_platform

namespace platform {

void draw_image_scaled(const pixels::ImageView& image, int scale) {
  auto& drawn = fake_platform::last_drawn_image();
  drawn.width = image.width;
  drawn.height = image.height;
  drawn.scale = scale;
  // Source rows are pitch elements apart, copied rows width apart. With width 3 and pitch 4,
  // source index 4 (row 1, x 0) lands at index 3 of the copy.
  drawn.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      drawn.pixels[static_cast<std::size_t>(y) * image.width + x] =
          image.pixels[static_cast<std::size_t>(y) * image.pitch + x];
  ++drawn.calls;
}

}  // namespace platform
