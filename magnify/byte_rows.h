#pragma once

#include <cstdint>

#include "magnify/pixel_mask.h"

namespace magnify {

// The magnifier's passes at any scale. out[i] for i below `count` is the blend of the bytes
// a[i] and b[i] with weights wa[i] and wb[i], which add up to 256 (see blend_byte).
using BlendBytesWeighted = void (*)(const std::uint8_t* a, const std::uint8_t* b,
                                    const std::uint16_t* wa, const std::uint16_t* wb,
                                    std::uint8_t* out, int count);
// The same with one pair of weights for all, each within 1..255.
using BlendBytesConstant = void (*)(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa,
                                    std::uint16_t wb, std::uint8_t* out, int count);
// out[i] = blended[i] where its alpha is at least 128, opaque; elsewhere black (kBlack) or left
// as it was (kKeep).
using MaskRow = void (*)(const std::uint32_t* blended, std::uint32_t* out, int count,
                         MaskedPixels masked);

void blend_bytes_weighted_plain(const std::uint8_t* a, const std::uint8_t* b,
                                const std::uint16_t* wa, const std::uint16_t* wb, std::uint8_t* out,
                                int count);
void blend_bytes_constant_plain(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa,
                                std::uint16_t wb, std::uint8_t* out, int count);
void mask_row_plain(const std::uint32_t* blended, std::uint32_t* out, int count,
                    MaskedPixels masked);
}  // namespace magnify
