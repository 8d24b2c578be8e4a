#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fake_platform {

// Every text passed to platform::notify, oldest first.
std::vector<std::string>& notifications();

// The last image passed to platform::draw_image_scaled, copied, with its scale.
struct DrawnImage {
  std::vector<std::uint32_t> pixels;  // row-major, width * height
  int width = 0;
  int height = 0;
  int scale = 0;
  int calls = 0;
};
DrawnImage& last_drawn_image();

}  // namespace fake_platform
