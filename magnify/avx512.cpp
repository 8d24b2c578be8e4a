// The AVX-512 forms of the magnifier's passes, each equal bit for bit to its plain form.
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "magnify/avx512_rows.h"
#include "magnify/forms.h"
#include "magnify/pixel_mask.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend.h"
#include "magnify/quarter_blend_avx512.h"
#include "magnify/tap_rows.h"
#include "magnify/vector_rows.h"

namespace magnify {

// A block of 16 columns whose pixels lie within 16 of the image row's takes them from one
// load, by two permutes; blocks that reach further (where the image is shrunk) and the columns
// before the first whole block and after the last go the plain way.
[[gnu::target("avx512f,avx512bw")]] void filter_row_avx512(const std::uint32_t* row, int width,
                                                           const ColumnTaps& taps, int begin,
                                                           int end, std::uint32_t* out) {
  constexpr int kStep = kBlockColumns;
  const int head_end = std::min(end, (begin + kStep - 1) / kStep * kStep);
  filter_row_plain(row, width, taps, begin, head_end, out);
  const __m512i down = _mm512_set1_epi8(static_cast<char>(0x80));
  // The masked permutes: the plain ones leave GCC 12 warning of an undefined input.
  const __mmask16 all = 0xFFFF;
  // Held here: the stores to `out` could otherwise change them, as far as the compiler knows.
  const std::int32_t* const block_base = taps.block_base;
  const std::int32_t* const block_pattern = taps.block_pattern;
  const BlockPattern* const patterns = taps.patterns;
  int i = head_end;
  for (; i + kStep <= end; i += kStep) {
    const int block = i / kStep;
    const int base = block_base[block];
    if (base < 0) {
      filter_row_plain(row, width, taps, i, i + kStep, out);
      continue;
    }
    const BlockPattern& pattern = patterns[block_pattern[block]];
    // Near the row's end the load stops at its last pixel, which no lane reads past. The
    // bytes move down by 128 for the multiply-add before the permutes, once for both.
    const int left = width - base;
    const auto lanes = static_cast<__mmask16>(left >= kStep ? 0xFFFF : (1u << left) - 1);
    const __m512i pixels = _mm512_xor_si512(_mm512_maskz_loadu_epi32(lanes, row + base), down);
    const __m512i a = _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.first), pixels);
    const __m512i b =
        _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.second), pixels);
    _mm512_storeu_si512(
        out + i,
        _mm512_packus_epi16(
            blend_pairs(_mm512_unpacklo_epi8(a, b), _mm512_load_si512(pattern.low_pairs)),
            blend_pairs(_mm512_unpackhi_epi8(a, b), _mm512_load_si512(pattern.high_pairs))));
  }
  filter_row_plain(row, width, taps, i, end, out);
}

namespace {

template <bool kWhole>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i load_lanes(
    const std::uint32_t* from, __mmask16 lanes) {
  return kWhole ? _mm512_loadu_si512(from) : _mm512_maskz_loadu_epi32(lanes, from);
}

// Columns [i, i + 16) of every row, or the first `lanes` of them. Without kBlend every weight
// is 0, and the rows show the upper one.
template <bool kKeep, PixelStores kStores, bool kBlend, bool kWhole>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline void spread_block(
    const std::uint32_t* upper, const std::uint32_t* lower, const __m512i* factors, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, __mmask16 lanes) {
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(kOpaqueBlack));
  const __m512i upper_pixels = load_lanes<kWhole>(upper, lanes);
  const WideBlock block =
      kBlend ? widen(upper_pixels, load_lanes<kWhole>(lower, lanes)) : WideBlock{};
  for (int r = 0; r < rows; ++r, out += pitch) {
    const __m512i under = kKeep ? load_lanes<kWhole>(out, lanes) : opaque;
    const __m512i pixels = masked_pixels(kBlend ? blend(block, factors[r]) : upper_pixels, under);
    if (!kWhole)
      _mm512_mask_storeu_epi32(out, lanes, pixels);
    else if (kStores == PixelStores::kStreamed)
      _mm512_stream_si512(reinterpret_cast<__m512i*>(out), pixels);
    else
      _mm512_storeu_si512(out, pixels);
  }
}

template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline void spread_loop(
    const std::uint32_t* upper, const std::uint32_t* lower, const __m512i* factors, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, ReadAhead ahead) {
  constexpr int kStep = 16;
  const auto first_lanes = [](int pixels) { return static_cast<__mmask16>((1u << pixels) - 1); };
  // The pixels before the first whole register that streams, and those after the last one,
  // go in masked steps.
  const int head =
      kStores == PixelStores::kStreamed ? pixels_before_alignment(out, count, sizeof(__m512i)) : 0;
  if (head > 0)
    spread_block<kKeep, kStores, kBlend, false>(upper, lower, factors, rows, out, pitch,
                                                first_lanes(head));
  int i = head;
  // A line of 16 pixels asked for with each block.
  int asked = 0;
  for (; i + kStep <= count; i += kStep, asked += kStep) {
    ask_for(ahead, asked);
    spread_block<kKeep, kStores, kBlend, true>(upper + i, lower + i, factors, rows, out + i, pitch,
                                               0);
  }
  for (; asked < ahead.count; asked += kStep) ask_for(ahead, asked);
  if (i < count)
    spread_block<kKeep, kStores, kBlend, false>(upper + i, lower + i, factors, rows, out + i, pitch,
                                                first_lanes(count - i));
}

template <bool kKeep, PixelStores kStores>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline void spread_weighted(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, ReadAhead ahead) {
  __m512i factors[kSpreadRows];
  bool blends = false;
  for (int r = 0; r < rows; ++r) {
    factors[r] = _mm512_set1_epi16(static_cast<short>(weights[r] << kFactorShift));
    blends = blends || weights[r] != 0;
  }
  if (blends)
    spread_loop<kKeep, kStores, true>(upper, lower, factors, rows, count, out, pitch, ahead);
  else
    spread_loop<kKeep, kStores, false>(upper, lower, factors, rows, count, out, pitch, ahead);
}

}  // namespace

[[gnu::target("avx512f,avx512bw")]] void spread_rows_avx512(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  // A pixel kept from before is read anyway, which streaming would not save.
  if (masked == MaskedPixels::kKeep)
    return spread_weighted<true, PixelStores::kCached>(upper, lower, weights, rows, count, out,
                                                       pitch, ahead);
  if (stores == PixelStores::kStreamed)
    return spread_weighted<false, PixelStores::kStreamed>(upper, lower, weights, rows, count, out,
                                                          pitch, ahead);
  spread_weighted<false, PixelStores::kCached>(upper, lower, weights, rows, count, out, pitch,
                                               ahead);
}

namespace {

[[gnu::target("avx512f,avx512bw")]] void double_row_avx512(const std::uint32_t* row, int pairs,
                                                           std::uint32_t* out) {
  constexpr int kStep = 16;
  const __m512i first_half =
      _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  const __m512i second_half =
      _mm512_setr_epi32(8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  // The last step is masked down to the pixels that are left, each half of the output apart.
  for (int k = 0; k < pairs; k += kStep) {
    const int left = pairs - k;
    const auto lanes = static_cast<__mmask16>(left >= kStep ? 0xFFFF : (1u << left) - 1);
    const auto low_lanes =
        static_cast<__mmask16>(left >= kStep / 2 ? 0xFFFF : (1u << 2 * left) - 1);
    const auto high_lanes =
        static_cast<__mmask16>(left >= kStep       ? 0xFFFF
                               : left <= kStep / 2 ? 0
                                                   : (1u << (2 * left - kStep)) - 1);
    const __m512i here = _mm512_maskz_loadu_epi32(lanes, row + k);
    const __m512i even = quarter_blend(here, _mm512_maskz_loadu_epi32(lanes, row + k - 1));
    const __m512i odd = quarter_blend(here, _mm512_maskz_loadu_epi32(lanes, row + k + 1));
    _mm512_mask_storeu_epi32(out + 2 * k, low_lanes,
                             _mm512_permutex2var_epi32(even, first_half, odd));
    _mm512_mask_storeu_epi32(out + 2 * k + kStep, high_lanes,
                             _mm512_permutex2var_epi32(even, second_half, odd));
  }
}

[[gnu::target("avx512f,avx512bw")]] void quarter_rows_avx512(const std::uint32_t* heavy,
                                                             const std::uint32_t* light, int count,
                                                             std::uint32_t* out,
                                                             MaskedPixels masked) {
  constexpr int kStep = 16;
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(kOpaqueBlack));
  const __m512i alpha_high = _mm512_set1_epi32(static_cast<int>(kAlphaHighBit));
  const bool keep = masked == MaskedPixels::kKeep;
  // The last step is masked down to the pixels that are left.
  for (int i = 0; i < count; i += kStep) {
    const auto lanes =
        static_cast<__mmask16>(count - i >= kStep ? 0xFFFF : (1u << (count - i)) - 1);
    const __m512i blend = quarter_blend(_mm512_maskz_loadu_epi32(lanes, heavy + i),
                                        _mm512_maskz_loadu_epi32(lanes, light + i));
    const __mmask16 drawn = _mm512_test_epi32_mask(blend, alpha_high);
    const __m512i under = keep ? _mm512_maskz_loadu_epi32(lanes, out + i) : opaque;
    _mm512_mask_storeu_epi32(out + i, lanes, _mm512_mask_or_epi32(under, drawn, blend, opaque));
  }
}

[[gnu::target("avx512f")]] void stream_pixels_avx512(const std::uint32_t* from, std::uint32_t* to,
                                                     int count) {
  constexpr int kStep = 16;
  const int head = pixels_before_alignment(to, count, sizeof(__m512i));
  const auto first_lanes = [](int pixels) { return static_cast<__mmask16>((1u << pixels) - 1); };
  _mm512_mask_storeu_epi32(to, first_lanes(head),
                           _mm512_maskz_loadu_epi32(first_lanes(head), from));
  int i = head;
  for (; i + kStep <= count; i += kStep)
    _mm512_stream_si512(reinterpret_cast<__m512i*>(to + i), _mm512_loadu_si512(from + i));
  const __mmask16 tail = first_lanes(count - i);
  _mm512_mask_storeu_epi32(to + i, tail, _mm512_maskz_loadu_epi32(tail, from + i));
}

}  // namespace

const Forms kAvx512Forms = {
    .filter_row = filter_row_avx512,
    .spread_rows = spread_rows_avx512,
    .double_row = double_row_avx512,
    .quarter_rows = quarter_rows_avx512,
    .stream_pixels = stream_pixels_avx512,
};

}  // namespace magnify
