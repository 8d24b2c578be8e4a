#include "magnify/quarter_blend.h"

#include "magnify/pixel_mask.h"
#include "magnify/quarter_blend_avx512.h"
#include "platform/cpu_features.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HAVE_VECTOR_VARIANTS 1
#endif

namespace platform {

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

#ifdef HAVE_VECTOR_VARIANTS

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

DoubleRow double_row_here() {
  static const DoubleRow variant =
      fastest_variant(double_row_avx512, double_row_avx2, double_row_plain);
  return variant;
}

QuarterRows quarter_rows_here() {
  static const QuarterRows variant =
      fastest_variant(quarter_rows_avx512, quarter_rows_avx2, quarter_rows_plain);
  return variant;
}

#else

// No vector variants here; the processor queries all answer no.
void double_row_avx2(const std::uint32_t* row, int pairs, std::uint32_t* out) {
  double_row_plain(row, pairs, out);
}
void quarter_rows_avx2(const std::uint32_t* heavy, const std::uint32_t* light, int count,
                       std::uint32_t* out, MaskedPixels masked) {
  quarter_rows_plain(heavy, light, count, out, masked);
}
void double_row_avx512(const std::uint32_t* row, int pairs, std::uint32_t* out) {
  double_row_plain(row, pairs, out);
}
void quarter_rows_avx512(const std::uint32_t* heavy, const std::uint32_t* light, int count,
                         std::uint32_t* out, MaskedPixels masked) {
  quarter_rows_plain(heavy, light, count, out, masked);
}

DoubleRow double_row_here() { return double_row_plain; }
QuarterRows quarter_rows_here() { return quarter_rows_plain; }

#endif

}  // namespace platform
