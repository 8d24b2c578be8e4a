#pragma once

#include <cstdint>

namespace magnify {

// The magnifier's weights are 1/256 steps.
inline constexpr int kWeightOne = 256;

// One channel blended: round((a * wa + b * wb) / 256), where wa + wb == 256, so the sum stays
// within 16 bits.
inline std::uint8_t blend_byte(unsigned a, unsigned b, unsigned wa, unsigned wb) {
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(a * wa + b * wb + kWeightOne / 2) >>
                                   8);
}

}  // namespace magnify
