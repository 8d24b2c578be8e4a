// The plain forms of every pass of the magnifier: the reference that each vector form equals
// bit for bit, and what runs where the processor has no vector form.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "magnify/byte_blend.h"
#include "magnify/byte_loops.h"
#include "magnify/byte_rows.h"
#include "magnify/forms.h"
#include "magnify/pixel_mask.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend.h"
#include "magnify/tap_rows.h"

namespace magnify {

namespace {

std::uint32_t blend_pixels(std::uint32_t a, std::uint32_t b, unsigned weight) {
  std::uint32_t blend = 0;
  for (int shift = 0; shift < 32; shift += 8)
    blend |= std::uint32_t{blend_byte((a >> shift) & 0xFF, (b >> shift) & 0xFF, kWeightOne - weight,
                                      weight)}
             << shift;
  return blend;
}

}  // namespace

void filter_row_plain(const std::uint32_t* row, int /*width*/, const ColumnTaps& taps, int begin,
                      int end, std::uint32_t* out) {
  for (int i = begin; i < end; ++i)
    out[i] = blend_pixels(row[taps.first[i]], row[taps.second[i]], taps.weight[i]);
}

void spread_rows_plain(const std::uint32_t* upper, const std::uint32_t* lower,
                       const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                       std::ptrdiff_t pitch, MaskedPixels masked, PixelStores /*stores*/,
                       ReadAhead /*ahead*/) {
  const bool keep = masked == MaskedPixels::kKeep;
  for (int r = 0; r < rows; ++r, out += pitch)
    for (int i = 0; i < count; ++i)
      out[i] =
          masked_pixel(blend_pixels(upper[i], lower[i], weights[r]), keep ? out[i] : kOpaqueBlack);
}

void filter_spread_plain(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                         int end, const std::uint32_t* upper, std::uint32_t* lower,
                         const std::uint16_t* weights, int rows, std::uint32_t* out,
                         std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                         ReadAhead ahead) {
  if (begin >= end) return;
  filter_row_plain(row, width, taps, begin, end, lower);
  spread_rows_plain(upper + begin, lower + begin, weights, rows, end - begin, out + begin, pitch,
                    masked, stores, ahead);
}

// Four bytes at once: the rounding and the truncating average of each byte pair, kept within
// its byte by halving the odd bits apart from the others, as the vector variants do.
std::uint32_t quarter_blend(std::uint32_t heavy, std::uint32_t light) {
  constexpr std::uint32_t kHighBits = 0xFEFEFEFEu;
  const auto floor_average = [](std::uint32_t a, std::uint32_t b) {
    return (a & b) + (((a ^ b) & kHighBits) >> 1);
  };
  const auto round_average = [](std::uint32_t a, std::uint32_t b) {
    return (a | b) - (((a ^ b) & kHighBits) >> 1);
  };
  return round_average(heavy, floor_average(heavy, light));
}

void double_row_plain(const std::uint32_t* row, int pairs, std::uint32_t* out) {
  for (int k = 0; k < pairs; ++k) {
    out[2 * k] = quarter_blend(row[k], row[k - 1]);
    out[2 * k + 1] = quarter_blend(row[k], row[k + 1]);
  }
}

void quarter_rows_plain(const std::uint32_t* heavy, const std::uint32_t* light, int count,
                        std::uint32_t* out, MaskedPixels masked) {
  const bool keep = masked == MaskedPixels::kKeep;
  for (int i = 0; i < count; ++i)
    out[i] = masked_pixel(quarter_blend(heavy[i], light[i]), keep ? out[i] : kOpaqueBlack);
}

void stream_pixels_plain(const std::uint32_t* from, std::uint32_t* to, int count) {
  std::copy_n(from, count, to);
}

void blend_bytes_weighted_plain(const std::uint8_t* a, const std::uint8_t* b,
                                const std::uint16_t* wa, const std::uint16_t* wb, std::uint8_t* out,
                                int count) {
  blend_weighted_loop(a, b, wa, wb, out, count);
}

void blend_bytes_constant_plain(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa,
                                std::uint16_t wb, std::uint8_t* out, int count) {
  blend_constant_loop(a, b, wa, wb, out, count);
}

void mask_row_plain(const std::uint32_t* blended, std::uint32_t* out, int count,
                    MaskedPixels masked) {
  mask_loop(blended, out, count, masked);
}

// The passes on the column taps, and the fused ones, are the vector forms' own: plainly, the
// passes at any scale serve.
const Forms kPlainForms = {
    .double_row = double_row_plain,
    .quarter_rows = quarter_rows_plain,
    .stream_pixels = stream_pixels_plain,
    .blend_bytes_weighted = blend_bytes_weighted_plain,
    .blend_bytes_constant = blend_bytes_constant_plain,
    .mask_row = mask_row_plain,
};

}  // namespace magnify
