#pragma once

#include <cstdint>

namespace magnify {

// Opaque 0xAARRGGBB pixels, the form written into the window's framebuffer.
inline constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

// What happens to a target pixel whose interpolated alpha is below 128.
enum class MaskedPixels { kKeep, kBlack };

inline constexpr std::uint32_t kAlphaHighBit = 0x80000000u;  // set exactly when alpha >= 128

// Where the blend's alpha is at least 128 its colour, opaque; elsewhere black, or the pixel as
// it was.
inline std::uint32_t masked_pixel(std::uint32_t blended, std::uint32_t black_or_old) {
  return (blended & kAlphaHighBit) ? (blended | kOpaqueBlack) : black_or_old;
}

}  // namespace magnify
