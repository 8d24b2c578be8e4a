#pragma once

// The weighted add with AVX-512 (see weighted_add.h), equal bit for bit to the portable form.
#include <immintrin.h>

#include <cstdint>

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
