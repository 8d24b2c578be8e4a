#pragma once

#include <cstdint>
#include <vector>

#include "tests/magnify/reference_magnifier.h"

namespace reference {

// A small image with what the field image holds: opaque reds and greens of several strengths,
// transparent cells between them, and a fully transparent border column and row.
OwnedImage known_image();

// Compares `shown` (0x00RRGGBB rows, `pitch` pixels apart) with exact bilinear filtering plus
// mask of `image` magnified by `scale` from the top-left, within one step per channel; where
// the interpolated alpha is within a step of the mask's threshold, either outcome passes.
// Reports the first differences on standard error after `name`; returns how many pixels differ.
int count_differences(const char* name, const OwnedImage& image, int scale,
                      const std::vector<std::uint32_t>& shown, int pitch);

}  // namespace reference
