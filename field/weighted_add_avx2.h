#pragma once

// The weighted add with AVX2 and FMA (see weighted_add.h), equal bit for bit to the portable
// form.
#include <immintrin.h>

#include <cstdint>

[[gnu::target("avx2,fma"), gnu::always_inline]] inline void weighted_add_four(float* cells,
                                                                              const float* weights,
                                                                              __m256d factor) {
  const __m256d sum = _mm256_fmadd_pd(_mm256_cvtps_pd(_mm_loadu_ps(weights)), factor,
                                      _mm256_cvtps_pd(_mm_loadu_ps(cells)));
  _mm_storeu_ps(cells, _mm256_cvtpd_ps(sum));
}

// Only where the processor has AVX2 and FMA.
[[gnu::target("avx2,fma")]] inline void weighted_add_avx2(float* cells, const float* weights,
                                                          std::int32_t count, double charge) {
  constexpr std::int32_t kLanes = 4;  // doubles in one register
  const __m256d factor = _mm256_set1_pd(charge);
  std::int32_t k = 0;
  for (; k + 2 * kLanes <= count; k += 2 * kLanes) {
    weighted_add_four(cells + k, weights + k, factor);
    weighted_add_four(cells + k + kLanes, weights + k + kLanes, factor);
  }
  if (k + kLanes <= count) {
    weighted_add_four(cells + k, weights + k, factor);
    k += kLanes;
  }
  if (k == count) return;
  // The last few cells through masked loads and stores, which leave the other lanes alone.
  const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i kept = _mm_cmpgt_epi32(_mm_set1_epi32(count - k), lane);
  const __m256d sum = _mm256_fmadd_pd(_mm256_cvtps_pd(_mm_maskload_ps(weights + k, kept)), factor,
                                      _mm256_cvtps_pd(_mm_maskload_ps(cells + k, kept)));
  _mm_maskstore_ps(cells + k, kept, _mm256_cvtpd_ps(sum));
}
