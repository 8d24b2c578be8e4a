#pragma once

#include <cmath>
#include <cstdint>

// How one field value becomes one 0xAARRGGBB pixel: red where it is at least the positive
// threshold, green where it is at most the negative one, transparent black between. The
// intensity is the whole part of |v| * 1000, limited to 255.
inline constexpr float kPositiveThreshold = 0.001f;
inline constexpr float kNegativeThreshold = -0.001f;
inline constexpr double kIntensityScale = 1000.0;
inline constexpr std::int32_t kMaxIntensity = 255;
inline constexpr std::uint32_t kOpaque = 0xFF000000;
inline constexpr int kRedShift = 16;
inline constexpr int kGreenShift = 8;

inline std::uint32_t cell_intensity(float value) {
  // A float times 1000 is exact in double. Written so that a value that is not a number gets
  // the limit rather than an undefined conversion.
  const double scaled = std::fabs(static_cast<double>(value) * kIntensityScale);
  return static_cast<std::uint32_t>(scaled < kMaxIntensity ? static_cast<std::int32_t>(scaled)
                                                           : kMaxIntensity);
}

inline std::uint32_t cell_colour(float value) {
  if (value >= kPositiveThreshold) return kOpaque + (cell_intensity(value) << kRedShift);
  if (value <= kNegativeThreshold) return kOpaque + (cell_intensity(value) << kGreenShift);
  return 0;
}
