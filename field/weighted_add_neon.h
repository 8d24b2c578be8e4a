#pragma once

// The weighted add with NEON (see weighted_add.h), equal bit for bit to the portable form;
// arm64 builds only. The products of the floats and the charge are exact in double, so the
// fused multiply-add rounds the sum once, as the plain one does.
#include <arm_neon.h>

#include <cstdint>

#include "field/weighted_add.h"

[[gnu::always_inline]] inline void weighted_add_neon(float* cells, const float* weights,
                                                     std::int32_t count, double charge) {
  constexpr std::int32_t kLanes = 4;  // floats in one register, doubles in two
  const float64x2_t factor = vdupq_n_f64(charge);
  std::int32_t k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const float32x4_t sums = vld1q_f32(cells + k);
    const float32x4_t parts = vld1q_f32(weights + k);
    const float64x2_t low =
        vfmaq_f64(vcvt_f64_f32(vget_low_f32(sums)), vcvt_f64_f32(vget_low_f32(parts)), factor);
    const float64x2_t high = vfmaq_f64(vcvt_high_f64_f32(sums), vcvt_high_f64_f32(parts), factor);
    vst1q_f32(cells + k, vcvt_high_f32_f64(vcvt_f32_f64(low), high));
  }
  weighted_add_tail(cells, weights, k, count, charge);
}
