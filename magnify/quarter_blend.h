#pragma once

#include <cstdint>

#include "magnify/pixel_mask.h"

namespace magnify {

// The blends of a magnification by exactly 2, where every weight is 1/4 or 3/4: a byte of the
// heavier pixel a and the lighter b gives (192 a + 64 b + 128) >> 8, which is
// floor((3 a + b + 2) / 4). Rounding averages of bytes reach it without widening (see the
// vector variants), bit for bit.
std::uint32_t quarter_blend(std::uint32_t heavy, std::uint32_t light);

// One image row doubled across: out[2k] blends row[k] with row[k - 1], out[2k + 1] blends
// row[k] with row[k + 1], each 3:1, for k below `pairs`. row[-1] and row[pairs] are read.
using DoubleRow = void (*)(const std::uint32_t* row, int pairs, std::uint32_t* out);

// out[i] is the 3:1 blend of heavy[i] and light[i], then masked: where its alpha is at least
// 128 it is written opaque, elsewhere black (kBlack) or left as it was (kKeep).
using QuarterRows = void (*)(const std::uint32_t* heavy, const std::uint32_t* light, int count,
                             std::uint32_t* out, MaskedPixels masked);

void double_row_plain(const std::uint32_t* row, int pairs, std::uint32_t* out);
void quarter_rows_plain(const std::uint32_t* heavy, const std::uint32_t* light, int count,
                        std::uint32_t* out, MaskedPixels masked);
}  // namespace magnify
