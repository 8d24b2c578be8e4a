// The AVX2 form of colouring the cells, equal bit for bit to the portable one.
#include <immintrin.h>

#include "render/cell_colour.h"
#include "render/colour_cells.h"

namespace {

// Intensities of four cells, computed in double as the scalar rule does. A value that is not a
// number ends up at the limit (minpd returns its second operand then); its pixel is masked off.
__attribute__((target("avx2"))) __m128i intensities(__m128 values) {
  const __m256d scaled = _mm256_mul_pd(_mm256_cvtps_pd(values), _mm256_set1_pd(kIntensityScale));
  const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), scaled);
  return _mm256_cvttpd_epi32(_mm256_min_pd(magnitude, _mm256_set1_pd(kMaxIntensity)));
}

__attribute__((target("avx2"))) void colour_cells_avx2(float* cells, std::uint32_t* pixels,
                                                       std::int32_t count) {
  constexpr std::int32_t kLanes = 8;  // floats in one register
  const __m256 positive = _mm256_set1_ps(kPositiveThreshold);
  const __m256 negative = _mm256_set1_ps(kNegativeThreshold);
  const __m256i opaque = _mm256_set1_epi32(static_cast<std::int32_t>(kOpaque));
  std::int32_t k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const __m256 values = _mm256_loadu_ps(cells + k);
    const __m256i intensity = _mm256_set_m128i(intensities(_mm256_extractf128_ps(values, 1)),
                                               intensities(_mm256_castps256_ps128(values)));
    const __m256i red = _mm256_or_si256(opaque, _mm256_slli_epi32(intensity, kRedShift));
    const __m256i green = _mm256_or_si256(opaque, _mm256_slli_epi32(intensity, kGreenShift));
    const __m256i is_red = _mm256_castps_si256(_mm256_cmp_ps(values, positive, _CMP_GE_OQ));
    const __m256i is_green = _mm256_castps_si256(_mm256_cmp_ps(values, negative, _CMP_LE_OQ));
    const __m256i colour =
        _mm256_or_si256(_mm256_and_si256(is_red, red), _mm256_and_si256(is_green, green));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + k), colour);
    _mm256_storeu_ps(cells + k, _mm256_setzero_ps());
  }
  colour_cells_portable(cells + k, pixels + k, count - k);
}

}  // namespace

const ColouringForms kAvx2Colouring = {.colour_cells = colour_cells_avx2};
