// The fused filter-and-spread pass on AVX-512 with its byte permutes (VBMI), equal bit for
// bit to the row filter followed by the spread.
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "magnify/avx512_rows.h"
#include "magnify/byte_blend.h"
#include "magnify/forms.h"
#include "magnify/pixel_mask.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend_avx512.h"
#include "magnify/tap_rows.h"
#include "magnify/vector_rows.h"

namespace magnify {

namespace {

// A block of the fused pass's new row, filtered: its bytes, and the 16-bit halves that
// unpacking them would give.
struct FilteredBlock {
  __m512i bytes, low, high;
};

// The target rows of a fused pass, worked out once per pass.
struct RowWeights {
  __m512i factors[kSpreadRows];
  bool upper_heavy[kSpreadRows];  // of quarter weights, the upper row's is 3/4
};

// Any weights: the byte pairs are placed straight from the image pixels by one byte permute
// for each half, which the multiply-add then blends.
struct AnyWeights {
  [[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] FilteredBlock filter(
      __m512i pixels, const BlockPattern& pattern) const {
    const __m512i moved = _mm512_xor_si512(pixels, _mm512_set1_epi8(static_cast<char>(0x80)));
    // Masked, as the permutes of the row filter are.
    const __mmask64 all = ~__mmask64{0};
    const __m512i low =
        blend_pairs(_mm512_maskz_permutexvar_epi8(all, _mm512_load_si512(pattern.low_bytes), moved),
                    _mm512_load_si512(pattern.low_pairs));
    const __m512i high = blend_pairs(
        _mm512_maskz_permutexvar_epi8(all, _mm512_load_si512(pattern.high_bytes), moved),
        _mm512_load_si512(pattern.high_pairs));
    return {_mm512_packus_epi16(low, high), low, high};
  }

  struct Rows {
    WideBlock block;
    __m512i upper;
  };
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] Rows rows(
      __m512i upper, const FilteredBlock& lower) const {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i upper_low = _mm512_unpacklo_epi8(upper, zero);
    const __m512i upper_high = _mm512_unpackhi_epi8(upper, zero);
    return {{upper_low, upper_high, _mm512_sub_epi16(lower.low, upper_low),
             _mm512_sub_epi16(lower.high, upper_high)},
            upper};
  }
  // A row of weight 0 is the upper one as it is.
  template <bool kCopies>
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] __m512i row(const Rows& rows,
                                                                      const RowWeights& weights,
                                                                      int r) const {
    return kCopies ? rows.upper : blend(rows.block, weights.factors[r]);
  }
};

// Quarter weights: each column's pixels are placed by two permutes, and every blend is a
// quarter blend of the heavier pixel with the floor average of the two.
struct QuarterWeights {
  __mmask16 second_heavy;  // the columns whose second pixel weighs 3/4, alike in every block

  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] FilteredBlock filter(
      __m512i pixels, const BlockPattern& pattern) const {
    const __mmask16 all = 0xFFFF;
    const __m512i a = _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.first), pixels);
    const __m512i b =
        _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.second), pixels);
    const __m512i heavy = _mm512_mask_blend_epi32(second_heavy, a, b);
    const __m512i none = _mm512_setzero_si512();
    return {_mm512_avg_epu8(heavy, floor_average(a, b)), none, none};
  }

  struct Rows {
    __m512i upper, lower, average;
  };
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] Rows rows(
      __m512i upper, const FilteredBlock& lower) const {
    return {upper, lower.bytes, floor_average(upper, lower.bytes)};
  }
  template <bool kCopies>
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] __m512i row(const Rows& rows,
                                                                      const RowWeights& weights,
                                                                      int r) const {
    return _mm512_avg_epu8(weights.upper_heavy[r] ? rows.upper : rows.lower, rows.average);
  }
};

// Where the blend's alpha is at least 128 its colour, opaque; elsewhere black: the alpha's top
// bit spread over the pixel picks one or the other.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i masked_black(__m512i blend) {
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(kOpaqueBlack));
  constexpr int kOpaqueOrBlendAndDrawn = 0xF8;  // a | (b & c)
  return _mm512_ternarylogic_epi32(opaque, blend, _mm512_maskz_srai_epi32(0xFFFF, blend, 31),
                                   kOpaqueOrBlendAndDrawn);
}

// The columns before the first whole block, those after the last and blocks whose pixels do
// not fit one register go through the two passes.
[[gnu::target("avx512f,avx512bw")]] void filter_then_spread_avx512(
    const std::uint32_t* row, int width, const ColumnTaps& taps, int begin, int end,
    const std::uint32_t* upper, std::uint32_t* lower, const std::uint16_t* weights, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  if (begin >= end) return;
  filter_row_avx512(row, width, taps, begin, end, lower);
  spread_rows_avx512(upper + begin, lower + begin, weights, rows, end - begin, out + begin, pitch,
                     masked, stores, ahead);
}

// The shape of a pass's run of target rows: how many (0 for any number, read per pass) and
// whether the first has weight 0. The low zooms' runs are known, and cost the least.
template <int kRows, bool kFirstCopies>
struct RunShape {
  static constexpr int rows(int any) { return kRows > 0 ? kRows : any; }
  static constexpr bool copies(int r) { return kFirstCopies && r == 0; }
};

template <typename Weights, typename Shape, bool kKeep, PixelStores kStores>
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline void fused_loop(
    const Weights& arithmetic, const RowWeights& row_weights, const std::uint32_t* row, int width,
    const ColumnTaps& taps, int begin, int end, const std::uint32_t* upper, std::uint32_t* lower,
    const std::uint16_t* weights, int any_rows, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, ReadAhead ahead) {
  constexpr int kStep = kBlockColumns;
  const int rows = Shape::rows(any_rows);
  const int first_block = (begin + kStep - 1) / kStep;
  const int end_block = std::max(first_block, end / kStep);
  filter_then_spread_avx512(row, width, taps, begin, std::min(end, first_block * kStep), upper,
                            lower, weights, rows, out, pitch, masked, kStores, {});
  // Held here: the stores could otherwise change them, as far as the compiler knows.
  const std::int32_t* const block_base = taps.block_base;
  const std::int32_t* const block_pattern = taps.block_pattern;
  const BlockPattern* const patterns = taps.patterns;
  int asked = 0;
  for (int block = first_block; block < end_block; ++block, asked += kStep) {
    ask_for(ahead, asked);
    const int i = block * kStep;
    const int base = block_base[block];
    if (base < 0) {
      filter_then_spread_avx512(row, width, taps, i, i + kStep, upper, lower, weights, rows, out,
                                pitch, masked, kStores, {});
      continue;
    }
    // Near the row's end the load stops at its last pixel, which no lane reads past.
    const int left = width - base;
    const __m512i pixels =
        left >= kStep
            ? _mm512_loadu_si512(row + base)
            : _mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << left) - 1), row + base);
    const FilteredBlock filtered = arithmetic.filter(pixels, patterns[block_pattern[block]]);
    _mm512_storeu_si512(lower + i, filtered.bytes);
    const auto blends = arithmetic.rows(_mm512_loadu_si512(upper + i), filtered);
    std::uint32_t* to = out + i;
    for (int r = 0; r < rows; ++r, to += pitch) {
      const __m512i blend = Shape::copies(r)
                                ? arithmetic.template row<true>(blends, row_weights, r)
                                : arithmetic.template row<false>(blends, row_weights, r);
      if (kKeep)
        _mm512_storeu_si512(to, masked_pixels(blend, _mm512_loadu_si512(to)));
      else if (kStores == PixelStores::kStreamed)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to), masked_black(blend));
      else
        _mm512_storeu_si512(to, masked_black(blend));
    }
  }
  for (; asked < ahead.count; asked += kStep) ask_for(ahead, asked);
  filter_then_spread_avx512(row, width, taps, std::max(begin, end_block * kStep), end, upper, lower,
                            weights, rows, out, pitch, masked, kStores, {});
}

template <typename Weights, typename Shape>
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline void fused_stores(
    const Weights& arithmetic, const RowWeights& row_weights, const std::uint32_t* row, int width,
    const ColumnTaps& taps, int begin, int end, const std::uint32_t* upper, std::uint32_t* lower,
    const std::uint16_t* weights, int rows, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, bool streamed, ReadAhead ahead) {
  if (masked == MaskedPixels::kKeep)
    fused_loop<Weights, Shape, true, PixelStores::kCached>(arithmetic, row_weights, row, width,
                                                           taps, begin, end, upper, lower, weights,
                                                           rows, out, pitch, masked, ahead);
  else if (streamed)
    fused_loop<Weights, Shape, false, PixelStores::kStreamed>(
        arithmetic, row_weights, row, width, taps, begin, end, upper, lower, weights, rows, out,
        pitch, masked, ahead);
  else
    fused_loop<Weights, Shape, false, PixelStores::kCached>(arithmetic, row_weights, row, width,
                                                            taps, begin, end, upper, lower, weights,
                                                            rows, out, pitch, masked, ahead);
}

template <typename Weights>
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline void fused_pass(
    const Weights& arithmetic, const std::uint32_t* row, int width, const ColumnTaps& taps,
    int begin, int end, const std::uint32_t* upper, std::uint32_t* lower,
    const std::uint16_t* weights, int rows, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, PixelStores stores, ReadAhead ahead) {
  // Streaming stores take whole lines, which the blocks must then start.
  const bool streamed = masked == MaskedPixels::kBlack && stores == PixelStores::kStreamed;
  if (streamed && reinterpret_cast<std::uintptr_t>(out) % sizeof(__m512i) != 0)
    return filter_then_spread_avx512(row, width, taps, begin, end, upper, lower, weights, rows, out,
                                     pitch, masked, stores, ahead);
  RowWeights row_weights;
  for (int r = 0; r < rows; ++r) {
    row_weights.factors[r] = _mm512_set1_epi16(static_cast<short>(weights[r] << kFactorShift));
    row_weights.upper_heavy[r] = weights[r] < kWeightOne / 2;
  }
  if (std::is_same_v<Weights, QuarterWeights> && rows == 2 && row_weights.upper_heavy[0] &&
      !row_weights.upper_heavy[1])
    return fused_stores<Weights, RunShape<2, false>>(arithmetic, row_weights, row, width, taps,
                                                     begin, end, upper, lower, weights, rows, out,
                                                     pitch, masked, streamed, ahead);
  if (std::is_same_v<Weights, AnyWeights> && rows == 3 && weights[0] == 0)
    return fused_stores<Weights, RunShape<3, true>>(arithmetic, row_weights, row, width, taps,
                                                    begin, end, upper, lower, weights, rows, out,
                                                    pitch, masked, streamed, ahead);
  if (std::is_same_v<Weights, AnyWeights> && rows == 4)
    return fused_stores<Weights, RunShape<4, false>>(arithmetic, row_weights, row, width, taps,
                                                     begin, end, upper, lower, weights, rows, out,
                                                     pitch, masked, streamed, ahead);
  fused_stores<Weights, RunShape<0, false>>(arithmetic, row_weights, row, width, taps, begin, end,
                                            upper, lower, weights, rows, out, pitch, masked,
                                            streamed, ahead);
}

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] void filter_spread_avx512vbmi(
    const std::uint32_t* row, int width, const ColumnTaps& taps, int begin, int end,
    const std::uint32_t* upper, std::uint32_t* lower, const std::uint16_t* weights, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  fused_pass(AnyWeights{}, row, width, taps, begin, end, upper, lower, weights, rows, out, pitch,
             masked, stores, ahead);
}

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] void filter_spread_quarters_avx512vbmi(
    const std::uint32_t* row, int width, const ColumnTaps& taps, int begin, int end,
    const std::uint32_t* upper, std::uint32_t* lower, const std::uint16_t* weights, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  // Every block starts at an even column, so the heavier pixels alternate alike in all.
  QuarterWeights arithmetic{0};
  const int first_block = (begin + kBlockColumns - 1) / kBlockColumns * kBlockColumns;
  for (int k = 0; k < kBlockColumns && first_block + k < end; ++k)
    if (taps.weight[first_block + k] > kWeightOne / 2)
      arithmetic.second_heavy = static_cast<__mmask16>(arithmetic.second_heavy | (1u << k));
  fused_pass(arithmetic, row, width, taps, begin, end, upper, lower, weights, rows, out, pitch,
             masked, stores, ahead);
}

}  // namespace

const Forms kAvx512vbmiForms = {
    .filter_spread = filter_spread_avx512vbmi,
    .filter_spread_quarters = filter_spread_quarters_avx512vbmi,
};

}  // namespace magnify
