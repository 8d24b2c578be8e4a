// The AVX-512 form of colouring the cells, equal bit for bit to the portable one.
#include <immintrin.h>

// GCC 12 falsely reports the AVX-512 intrinsics' own placeholder operands as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "render/cell_colour.h"
#include "render/colour_cells.h"

namespace {

// Eight cells at a time, as in the AVX2 form: in double, as the scalar rule does.
[[gnu::target("avx512f")]] __m256i intensities(__m256 values) {
  const __m512d scaled = _mm512_mul_pd(_mm512_cvtps_pd(values), _mm512_set1_pd(kIntensityScale));
  return _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_abs_pd(scaled), _mm512_set1_pd(kMaxIntensity)));
}

[[gnu::target("avx512f")]] void colour_cells_avx512(float* cells, std::uint32_t* pixels,
                                                    std::int32_t count) {
  constexpr std::int32_t kLanes = 16;  // floats in one register
  const __m512 positive = _mm512_set1_ps(kPositiveThreshold);
  const __m512 negative = _mm512_set1_ps(kNegativeThreshold);
  const __m512i opaque = _mm512_set1_epi32(static_cast<std::int32_t>(kOpaque));
  std::int32_t k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const __m512 values = _mm512_loadu_ps(cells + k);
    const __m512i intensity =
        _mm512_inserti64x4(_mm512_castsi256_si512(intensities(_mm256_loadu_ps(cells + k))),
                           intensities(_mm256_loadu_ps(cells + k + kLanes / 2)), 1);
    const __m512i red = _mm512_or_si512(opaque, _mm512_slli_epi32(intensity, kRedShift));
    const __m512i green = _mm512_or_si512(opaque, _mm512_slli_epi32(intensity, kGreenShift));
    const __mmask16 is_red = _mm512_cmp_ps_mask(values, positive, _CMP_GE_OQ);
    const __mmask16 is_green = _mm512_cmp_ps_mask(values, negative, _CMP_LE_OQ);
    const __m512i colour =
        _mm512_mask_mov_epi32(_mm512_maskz_mov_epi32(is_green, green), is_red, red);
    _mm512_storeu_si512(pixels + k, colour);
    _mm512_storeu_ps(cells + k, _mm512_setzero_ps());
  }
  colour_cells_portable(cells + k, pixels + k, count - k);
}

}  // namespace

const ColouringForms kAvx512Colouring = {.colour_cells = colour_cells_avx512};
