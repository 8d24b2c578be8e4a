/*
 * Chooses, once during static initialization, between the scalar weighted add and an AVX2 form.
 * The AVX2 form widens four floats to double, fuses the multiply and add, and narrows the four
 * sums back. The cells left over, fewer than four, go to the scalar loop.
 */
#include "field/weighted_add.h"

#include <immintrin.h>

void weighted_add_portable(float* cells, const float* weights, std::int32_t count, double charge) {
  for (std::int32_t k = 0; k < count; ++k)
    cells[k] = static_cast<float>(static_cast<double>(cells[k]) +
                                  static_cast<double>(weights[k]) * charge);
}

__attribute__((target("avx2,fma"))) void weighted_add_avx2(float* cells, const float* weights,
                                                           std::int32_t count, double charge) {
  constexpr std::int32_t kLanes = 4;  // doubles in one register
  const __m256d factor = _mm256_set1_pd(charge);
  std::int32_t k = 0;
  // With count 10 this loop covers cells 0 to 7 and stops at k = 8, leaving 2 cells for the scalar
  // loop.
  for (; k + kLanes <= count; k += kLanes) {
    const __m256d sum = _mm256_fmadd_pd(_mm256_cvtps_pd(_mm_loadu_ps(weights + k)), factor,
                                        _mm256_cvtps_pd(_mm_loadu_ps(cells + k)));
    _mm_storeu_ps(cells + k, _mm256_cvtpd_ps(sum));
  }
  weighted_add_portable(cells + k, weights + k, count - k, charge);
}

bool cpu_has_avx2_fma() {
  __builtin_cpu_init();  // may run before the constructors that would do it
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

const WeightedAdd weighted_add = cpu_has_avx2_fma() ? weighted_add_avx2 : weighted_add_portable;
