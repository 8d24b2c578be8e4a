#pragma once

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The vector forms, in x86-64 builds only.
#if defined(__x86_64__)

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

// GCC 12 falsely reports the AVX-512 intrinsics' own placeholder operands as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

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
  if (k == count) return;
  // The last few cells through masked loads and stores, which leave the other lanes alone.
  const auto kept = static_cast<__mmask16>((1u << (count - k)) - 1);
  const __m512d sum = _mm512_fmadd_pd(
      _mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_maskz_loadu_ps(kept, weights + k))), factor,
      _mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_maskz_loadu_ps(kept, cells + k))));
  _mm512_mask_storeu_ps(cells + k, kept, _mm512_castps256_ps512(_mm512_cvtpd_ps(sum)));
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif
