#pragma once

// The loops of the magnifier's passes at any scale, written plainly: the plain forms run them
// as they are, and the AVX2 forms are the same loops compiled for that instruction set.
#include <cstdint>

#include "magnify/byte_blend.h"
#include "magnify/pixel_mask.h"

namespace magnify {

[[gnu::always_inline]] inline void blend_weighted_loop(const std::uint8_t* __restrict a,
                                                       const std::uint8_t* __restrict b,
                                                       const std::uint16_t* __restrict wa,
                                                       const std::uint16_t* __restrict wb,
                                                       std::uint8_t* __restrict out, int count) {
  for (int i = 0; i < count; ++i) out[i] = blend_byte(a[i], b[i], wa[i], wb[i]);
}

[[gnu::always_inline]] inline void blend_constant_loop(const std::uint8_t* __restrict a,
                                                       const std::uint8_t* __restrict b,
                                                       std::uint16_t wa, std::uint16_t wb,
                                                       std::uint8_t* __restrict out, int count) {
  for (int i = 0; i < count; ++i) out[i] = blend_byte(a[i], b[i], wa, wb);
}

template <bool kKeep>
[[gnu::always_inline]] inline void mask_loop(const std::uint32_t* __restrict blended,
                                             std::uint32_t* __restrict out, int count) {
  for (int i = 0; i < count; ++i) out[i] = masked_pixel(blended[i], kKeep ? out[i] : kOpaqueBlack);
}

[[gnu::always_inline]] inline void mask_loop(const std::uint32_t* blended, std::uint32_t* out,
                                             int count, MaskedPixels masked) {
  if (masked == MaskedPixels::kKeep)
    mask_loop<true>(blended, out, count);
  else
    mask_loop<false>(blended, out, count);
}

}  // namespace magnify
