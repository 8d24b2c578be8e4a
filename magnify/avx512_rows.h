#pragma once

// The AVX-512 arithmetic that the row passes and the fused pass share.
#include <immintrin.h>

#include "magnify/byte_blend.h"
#include "magnify/pixel_mask.h"
#include "magnify/tap_rows.h"

namespace magnify {

// The sums from one multiply-add per pair of bytes: with both weights within 1..255 and the
// bytes moved down by 128, wa * (a - 128) + wb * (b - 128) == wa * a + wb * b - 32768 fits a
// signed 16-bit lane without saturating, and adding 32768 + 128 modulo 2^16 restores the
// rounded sum exactly. Unpacking and packing both work within 128-bit lanes, so the order holds.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i blend_pairs(
    __m512i pairs, __m512i weights) {
  const __m512i restore = _mm512_set1_epi16(static_cast<short>(0x8000 + kWeightOne / 2));
  return _mm512_srli_epi16(_mm512_add_epi16(_mm512_maddubs_epi16(weights, pairs), restore), 8);
}

// A block of the two rows, widened to 16 bits: the upper row's channels and what the lower
// row's add to them, in the two halves that unpacking gives.
struct WideBlock {
  __m512i upper_low, upper_high, step_low, step_high;
};

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline WideBlock widen(__m512i upper,
                                                                               __m512i lower) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i upper_low = _mm512_unpacklo_epi8(upper, zero);
  const __m512i upper_high = _mm512_unpackhi_epi8(upper, zero);
  return {upper_low, upper_high, _mm512_sub_epi16(_mm512_unpacklo_epi8(lower, zero), upper_low),
          _mm512_sub_epi16(_mm512_unpackhi_epi8(lower, zero), upper_high)};
}

// (a * (256 - w) + b * w + 128) >> 8 == a + floor(((b - a) * w + 128) / 256), as a * 256 is a
// whole multiple; and the rounding high product of (b - a) and w * 128 is exactly that floor,
// (128 ((b - a) w + 128)) >> 15. Packing works within 128-bit lanes, as unpacking did.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i blend(const WideBlock& block,
                                                                             __m512i factor) {
  return _mm512_packus_epi16(
      _mm512_add_epi16(block.upper_low, _mm512_mulhrs_epi16(block.step_low, factor)),
      _mm512_add_epi16(block.upper_high, _mm512_mulhrs_epi16(block.step_high, factor)));
}

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i masked_pixels(
    __m512i blend, __m512i under) {
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(kOpaqueBlack));
  const __m512i alpha_high = _mm512_set1_epi32(static_cast<int>(kAlphaHighBit));
  return _mm512_mask_or_epi32(under, _mm512_test_epi32_mask(blend, alpha_high), blend, opaque);
}

// The row filter and the spread, which the fused pass takes where a block goes the plain way.
void filter_row_avx512(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                       int end, std::uint32_t* out);
void spread_rows_avx512(const std::uint32_t* upper, const std::uint32_t* lower,
                        const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                        std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                        ReadAhead ahead);

}  // namespace magnify
