#pragma once

#include <immintrin.h>

#include <cstdint>

// cells[k] = float(cells[k] + weights[k] * charge) for k below `count`, the sum in double.
// `charge` is a float widened to double, so each product of two floats is exact in double;
// a fused multiply-add therefore rounds exactly like the plain sum and the variants agree
// bit for bit. Both are inline so that the loop of rows calling them can take them in.

inline void weighted_add_tail(float* cells, const float* weights, std::int32_t first,
                              std::int32_t count, double charge) {
  for (std::int32_t k = first; k < count; ++k)
    cells[k] = static_cast<float>(static_cast<double>(cells[k]) +
                                  static_cast<double>(weights[k]) * charge);
}

inline void weighted_add_portable(float* cells, const float* weights, std::int32_t count,
                                  double charge) {
  weighted_add_tail(cells, weights, 0, count, charge);
}

// Only where the processor has AVX2 and FMA.
[[gnu::target("avx2,fma")]] inline void weighted_add_avx2(float* cells, const float* weights,
                                                          std::int32_t count, double charge) {
  constexpr std::int32_t kLanes = 4;  // doubles in one register
  const __m256d factor = _mm256_set1_pd(charge);
  std::int32_t k = 0;
  for (; k + 2 * kLanes <= count; k += 2 * kLanes) {
    const __m256d low = _mm256_fmadd_pd(_mm256_cvtps_pd(_mm_loadu_ps(weights + k)), factor,
                                        _mm256_cvtps_pd(_mm_loadu_ps(cells + k)));
    const __m256d high = _mm256_fmadd_pd(_mm256_cvtps_pd(_mm_loadu_ps(weights + k + kLanes)),
                                         factor, _mm256_cvtps_pd(_mm_loadu_ps(cells + k + kLanes)));
    _mm_storeu_ps(cells + k, _mm256_cvtpd_ps(low));
    _mm_storeu_ps(cells + k + kLanes, _mm256_cvtpd_ps(high));
  }
  for (; k + kLanes <= count; k += kLanes) {
    const __m256d sum = _mm256_fmadd_pd(_mm256_cvtps_pd(_mm_loadu_ps(weights + k)), factor,
                                        _mm256_cvtps_pd(_mm_loadu_ps(cells + k)));
    _mm_storeu_ps(cells + k, _mm256_cvtpd_ps(sum));
  }
  weighted_add_tail(cells, weights, k, count, charge);
}

// Only where the processor has AVX-512.
[[gnu::target("avx512f")]] inline void weighted_add_avx512(float* cells, const float* weights,
                                                           std::int32_t count, double charge) {
  constexpr std::int32_t kLanes = 8;  // doubles in one register
  // The zero-masking conversions with every lane kept are the plain ones; GCC 12 warns
  // falsely about the plain forms.
  constexpr __mmask8 kAll = 0xFF;
  const __m512d factor = _mm512_set1_pd(charge);
  std::int32_t k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const __m512d sum =
        _mm512_fmadd_pd(_mm512_maskz_cvtps_pd(kAll, _mm256_loadu_ps(weights + k)), factor,
                        _mm512_maskz_cvtps_pd(kAll, _mm256_loadu_ps(cells + k)));
    _mm256_storeu_ps(cells + k, _mm512_maskz_cvtpd_ps(kAll, sum));
  }
  weighted_add_tail(cells, weights, k, count, charge);
}
