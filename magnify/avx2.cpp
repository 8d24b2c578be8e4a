// The AVX2 forms of the magnifier's passes, each equal bit for bit to its plain form.
#include <immintrin.h>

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
#include "magnify/vector_rows.h"

namespace magnify {

namespace {

// The sums from one multiply-add per pair of bytes, as blend_pairs() in avx512_rows.h, each
// 128-bit lane as in the 512-bit form.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blend_pairs(__m256i pairs,
                                                                       __m256i weights) {
  const __m256i restore = _mm256_set1_epi16(static_cast<short>(0x8000 + kWeightOne / 2));
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(weights, pairs), restore), 8);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i load256(const void* from) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

// Each half of a block takes its pixels from one load of 8, where they fit in it.
[[gnu::target("avx2")]] void filter_row_avx2(const std::uint32_t* row, int width,
                                             const ColumnTaps& taps, int begin, int end,
                                             std::uint32_t* out) {
  constexpr int kStep = kBlockColumns;
  constexpr int kHalf = kBlockColumns / 2;
  const int head_end = std::min(end, (begin + kStep - 1) / kStep * kStep);
  filter_row_plain(row, width, taps, begin, head_end, out);
  const __m256i down = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i last_lane = _mm256_set1_epi32(kHalf - 1);
  // Held here: the stores to `out` could otherwise change them, as far as the compiler knows.
  const std::int32_t* const block_base = taps.block_base;
  const std::int32_t* const block_pattern = taps.block_pattern;
  const BlockPattern* const patterns = taps.patterns;
  int i = head_end;
  for (; i + kStep <= end; i += kStep) {
    const int base = block_base[i / kStep];
    if (base < 0) {
      filter_row_plain(row, width, taps, i, i + kStep, out);
      continue;
    }
    const BlockPattern& pattern = patterns[block_pattern[i / kStep]];
    for (int half = 0; half < 2; ++half) {
      const int column = i + half * kHalf;
      const int offset = pattern.first[half * kHalf];  // the half's lowest
      const __m256i from = _mm256_set1_epi32(offset);
      const __m256i firsts = _mm256_sub_epi32(load256(pattern.first + half * kHalf), from);
      const __m256i seconds = _mm256_sub_epi32(load256(pattern.second + half * kHalf), from);
      const int left = width - base - offset;
      if (left < kHalf || _mm256_movemask_epi8(_mm256_cmpgt_epi32(seconds, last_lane)) != 0) {
        filter_row_plain(row, width, taps, column, column + kHalf, out);
        continue;
      }
      const __m256i pixels = _mm256_xor_si256(load256(row + base + offset), down);
      const __m256i a = _mm256_permutevar8x32_epi32(pixels, firsts);
      const __m256i b = _mm256_permutevar8x32_epi32(pixels, seconds);
      const int pairs = half * 2 * kLanePairBytes;  // the half's two lanes
      _mm256_storeu_si256(
          reinterpret_cast<__m256i*>(out + column),
          _mm256_packus_epi16(
              blend_pairs(_mm256_unpacklo_epi8(a, b), load256(pattern.low_pairs + pairs)),
              blend_pairs(_mm256_unpackhi_epi8(a, b), load256(pattern.high_pairs + pairs))));
    }
  }
  filter_row_plain(row, width, taps, i, end, out);
}

// Eight pixels of the two rows, widened as widen() in avx512_rows.h does.
struct WideHalf {
  __m256i upper, upper_low, upper_high, step_low, step_high;
};

[[gnu::target("avx2"), gnu::always_inline]] inline WideHalf widen_half(const std::uint32_t* upper,
                                                                       const std::uint32_t* lower,
                                                                       bool blends) {
  const __m256i zero = _mm256_setzero_si256();
  WideHalf half{load256(upper), {}, {}, {}, {}};
  if (!blends) return half;
  const __m256i lower_pixels = load256(lower);
  half.upper_low = _mm256_unpacklo_epi8(half.upper, zero);
  half.upper_high = _mm256_unpackhi_epi8(half.upper, zero);
  half.step_low = _mm256_sub_epi16(_mm256_unpacklo_epi8(lower_pixels, zero), half.upper_low);
  half.step_high = _mm256_sub_epi16(_mm256_unpackhi_epi8(lower_pixels, zero), half.upper_high);
  return half;
}

template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx2"), gnu::always_inline]] inline void store_half(const WideHalf& half,
                                                                   __m256i factor,
                                                                   std::uint32_t* out) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaqueBlack));
  const __m256i blend =
      kBlend ? _mm256_packus_epi16(
                   _mm256_add_epi16(half.upper_low, _mm256_mulhrs_epi16(half.step_low, factor)),
                   _mm256_add_epi16(half.upper_high, _mm256_mulhrs_epi16(half.step_high, factor)))
             : half.upper;
  // The alpha's top bit spread over the pixel keeps the blend or what is under it.
  const __m256i drawn = _mm256_srai_epi32(blend, 31);
  const __m256i pixels =
      kKeep ? _mm256_blendv_epi8(load256(out), _mm256_or_si256(blend, opaque), drawn)
            : _mm256_or_si256(opaque, _mm256_and_si256(blend, drawn));
  if (kStores == PixelStores::kStreamed)
    _mm256_stream_si256(reinterpret_cast<__m256i*>(out), pixels);
  else
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
}

// A line of 16 columns of every row, both halves of a row's line one after the other: a
// streamed line left half written while others are begun may go to memory in parts, which
// costs many times a whole one.
template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx2"), gnu::always_inline]] inline void spread_block_avx2(
    const std::uint32_t* upper, const std::uint32_t* lower, const __m256i* factors, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch) {
  constexpr int kHalf = 8;
  const WideHalf left = widen_half(upper, lower, kBlend);
  const WideHalf right = widen_half(upper + kHalf, lower + kHalf, kBlend);
  for (int r = 0; r < rows; ++r, out += pitch) {
    store_half<kKeep, kStores, kBlend>(left, factors[r], out);
    store_half<kKeep, kStores, kBlend>(right, factors[r], out + kHalf);
  }
}

template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx2"), gnu::always_inline]] inline void spread_loop_avx2(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights,
    const __m256i* factors, int rows, int count, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, ReadAhead ahead) {
  constexpr int kStep = 16;
  // The pixels before the first whole line that streams, and those after the last one, go the
  // plain way.
  const int head = kStores == PixelStores::kStreamed ? pixels_before_alignment(out, count, 64) : 0;
  spread_rows_plain(upper, lower, weights, rows, head, out, pitch, masked, kStores, {});
  int i = head;
  int asked = 0;
  for (; i + kStep <= count; i += kStep, asked += kStep) {
    ask_for(ahead, asked);
    spread_block_avx2<kKeep, kStores, kBlend>(upper + i, lower + i, factors, rows, out + i, pitch);
  }
  for (; asked < ahead.count; asked += kStep) ask_for(ahead, asked);
  spread_rows_plain(upper + i, lower + i, weights, rows, count - i, out + i, pitch, masked, kStores,
                    {});
}

template <bool kKeep, PixelStores kStores>
[[gnu::target("avx2"), gnu::always_inline]] inline void spread_weighted_avx2(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, ReadAhead ahead) {
  __m256i factors[kSpreadRows];
  bool blends = false;
  for (int r = 0; r < rows; ++r) {
    factors[r] = _mm256_set1_epi16(static_cast<short>(weights[r] << kFactorShift));
    blends = blends || weights[r] != 0;
  }
  if (blends)
    spread_loop_avx2<kKeep, kStores, true>(upper, lower, weights, factors, rows, count, out, pitch,
                                           masked, ahead);
  else
    spread_loop_avx2<kKeep, kStores, false>(upper, lower, weights, factors, rows, count, out, pitch,
                                            masked, ahead);
}

[[gnu::target("avx2")]] void spread_rows_avx2(const std::uint32_t* upper,
                                              const std::uint32_t* lower,
                                              const std::uint16_t* weights, int rows, int count,
                                              std::uint32_t* out, std::ptrdiff_t pitch,
                                              MaskedPixels masked, PixelStores stores,
                                              ReadAhead ahead) {
  if (masked == MaskedPixels::kKeep)
    return spread_weighted_avx2<true, PixelStores::kCached>(upper, lower, weights, rows, count, out,
                                                            pitch, masked, ahead);
  if (stores == PixelStores::kStreamed)
    return spread_weighted_avx2<false, PixelStores::kStreamed>(upper, lower, weights, rows, count,
                                                               out, pitch, masked, ahead);
  spread_weighted_avx2<false, PixelStores::kCached>(upper, lower, weights, rows, count, out, pitch,
                                                    masked, ahead);
}

// The rounding average avg(a, b) = floor((a + b + 1) / 2), less the odd bit of a + b, is the
// floor floor((a + b) / 2); and avg(a, floor((a + b) / 2)) = floor((3 a + b + 2 - e) / 4) with
// e the odd bit of a + b. Where e = 1, 3 a + b is odd, so taking 1 away never crosses a multiple
// of 4 and the result is floor((3 a + b + 2) / 4) either way.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i quarter_blend(__m256i heavy,
                                                                         __m256i light) {
  const __m256i odd = _mm256_and_si256(_mm256_xor_si256(heavy, light), _mm256_set1_epi8(1));
  return _mm256_avg_epu8(heavy, _mm256_sub_epi8(_mm256_avg_epu8(heavy, light), odd));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i load(const std::uint32_t* from) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

[[gnu::target("avx2"), gnu::always_inline]] inline void store(std::uint32_t* to, __m256i pixels) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), pixels);
}

[[gnu::target("avx2")]] void double_row_avx2(const std::uint32_t* row, int pairs,
                                             std::uint32_t* out) {
  constexpr int kStep = 8;  // pixels in one register
  int k = 0;
  for (; k + kStep <= pairs; k += kStep) {
    const __m256i here = load(row + k);
    const __m256i even = quarter_blend(here, load(row + k - 1));
    const __m256i odd = quarter_blend(here, load(row + k + 1));
    // Unpacking interleaves within each 128-bit half; the permutes put the halves in order.
    const __m256i low = _mm256_unpacklo_epi32(even, odd);
    const __m256i high = _mm256_unpackhi_epi32(even, odd);
    store(out + 2 * k, _mm256_permute2x128_si256(low, high, 0x20));
    store(out + 2 * k + kStep, _mm256_permute2x128_si256(low, high, 0x31));
  }
  double_row_plain(row + k, pairs - k, out + 2 * k);
}

[[gnu::target("avx2")]] void quarter_rows_avx2(const std::uint32_t* heavy,
                                               const std::uint32_t* light, int count,
                                               std::uint32_t* out, MaskedPixels masked) {
  constexpr int kStep = 8;
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaqueBlack));
  int i = 0;
  if (masked == MaskedPixels::kBlack) {
    // The alpha's top bit spread over the pixel keeps the blend or clears it to black.
    for (; i + kStep <= count; i += kStep) {
      const __m256i blend = quarter_blend(load(heavy + i), load(light + i));
      store(out + i,
            _mm256_or_si256(opaque, _mm256_and_si256(blend, _mm256_srai_epi32(blend, 31))));
    }
  } else {
    for (; i + kStep <= count; i += kStep) {
      const __m256i blend = quarter_blend(load(heavy + i), load(light + i));
      store(out + i, _mm256_blendv_epi8(load(out + i), _mm256_or_si256(blend, opaque),
                                        _mm256_srai_epi32(blend, 31)));
    }
  }
  quarter_rows_plain(heavy + i, light + i, count - i, out + i, masked);
}

// Streaming stores take whole aligned registers; the pixels before the first aligned one and
// after the last are copied plainly.
[[gnu::target("avx2")]] void stream_pixels_avx2(const std::uint32_t* from, std::uint32_t* to,
                                                int count) {
  constexpr int kStep = 8;
  const int head = pixels_before_alignment(to, count, sizeof(__m256i));
  std::copy_n(from, head, to);
  int i = head;
  for (; i + kStep <= count; i += kStep)
    _mm256_stream_si256(reinterpret_cast<__m256i*>(to + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
  std::copy_n(from + i, count - i, to + i);
}

[[gnu::target("avx2")]] void blend_bytes_weighted_avx2(const std::uint8_t* a, const std::uint8_t* b,
                                                       const std::uint16_t* wa,
                                                       const std::uint16_t* wb, std::uint8_t* out,
                                                       int count) {
  blend_weighted_loop(a, b, wa, wb, out, count);
}

// A pair of weights for all bytes: the multiply-add of blend_pairs() above, 32 bytes a step.
[[gnu::target("avx2")]] void blend_bytes_constant_avx2(const std::uint8_t* __restrict a,
                                                       const std::uint8_t* __restrict b,
                                                       std::uint16_t wa, std::uint16_t wb,
                                                       std::uint8_t* __restrict out, int count) {
  const __m256i weights = _mm256_set1_epi16(static_cast<short>(wa | (wb << 8)));
  const __m256i down = _mm256_set1_epi8(static_cast<char>(0x80));
  constexpr int kStep = 32;
  if (count < kStep) return blend_constant_loop(a, b, wa, wb, out, count);
  // The last step ends at the end, overlapping the one before: it writes the same values again.
  for (int step = 0; step < count; step += kStep) {
    const int i = std::min(step, count - kStep);
    const __m256i va = _mm256_xor_si256(load256(a + i), down);
    const __m256i vb = _mm256_xor_si256(load256(b + i), down);
    const __m256i low = blend_pairs(_mm256_unpacklo_epi8(va, vb), weights);
    const __m256i high = blend_pairs(_mm256_unpackhi_epi8(va, vb), weights);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
}

[[gnu::target("avx2")]] void mask_row_avx2(const std::uint32_t* blended, std::uint32_t* out,
                                           int count, MaskedPixels masked) {
  mask_loop(blended, out, count, masked);
}

}  // namespace

const Forms kAvx2Forms = {
    .filter_row = filter_row_avx2,
    .spread_rows = spread_rows_avx2,
    .double_row = double_row_avx2,
    .quarter_rows = quarter_rows_avx2,
    .stream_pixels = stream_pixels_avx2,
    .blend_bytes_weighted = blend_bytes_weighted_avx2,
    .blend_bytes_constant = blend_bytes_constant_avx2,
    .mask_row = mask_row_avx2,
};

}  // namespace magnify
