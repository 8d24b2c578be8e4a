#pragma once

#include <vector>

namespace platform {

// One full-screen mode the display offers.
struct ModeOffer {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  int refresh_rate = 0;  // Hz; 0 when the display does not say
};

// The offer to switch to for a `width` x `height` frame: that exact size at 32 bits per pixel,
// else 24, else 16, at the refresh nearest `refresh_rate` (the first on a tie). -1 when the
// display offers no such mode.
int choose_display_mode(const std::vector<ModeOffer>& offers, int width, int height,
                        int refresh_rate);

}  // namespace platform
