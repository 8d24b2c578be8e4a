/*
 * Picks a full-screen mode by trying depths 32, 24 and 16 in turn, keeping only exact-size offers
 * and, at each depth, the one whose refresh is nearest the asked rate.
 */
#include "platform/common/display_mode.h"

#include <array>
#include <cstdlib>

namespace platform {

int choose_display_mode(const std::vector<ModeOffer>& offers, int width, int height,
                        int refresh_rate) {
  constexpr std::array kDepthsByPreference = {32, 24, 16};
  for (int depth : kDepthsByPreference) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
      const ModeOffer& offer = offers[i];
      if (offer.width != width || offer.height != height || offer.bits_per_pixel != depth)
        continue;
      // Strictly nearer only, so the first of equally near offers stays.
      if (best < 0 || std::abs(offer.refresh_rate - refresh_rate) <
                          std::abs(offers[best].refresh_rate - refresh_rate))
        best = i;
    }
    // Depth outranks refresh: a 32-bit 75 Hz offer wins over a 24-bit 60 Hz one when 60 Hz is
    // asked.
    if (best >= 0) return best;
  }
  return -1;
}

}  // namespace platform
