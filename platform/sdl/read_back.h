#pragma once

#include <cstdint>
#include <vector>

#include "platform/image_display.h"

namespace platform::sdl {

enum class DrawPath { kOpenGl, kCpu };

// Opens a `width` x `height` window, clears it, draws `image` magnified by `scale` through
// `path` and reads the back buffer back as 0x00RRGGBB rows: what that drawing path shows.
// False when the path or the window cannot be had.
bool draw_and_read_back(DrawPath path, const pixels::ImageView& image, int scale, int width,
                        int height, std::vector<std::uint32_t>& pixels);

}  // namespace platform::sdl
