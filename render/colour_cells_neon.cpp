// The NEON form of colouring the cells, equal bit for bit to the portable one.
#include <arm_neon.h>

#include "render/cell_colour.h"
#include "render/colour_cells.h"

namespace {

// Intensities of two cells, in double as the scalar rule does. The minimum that takes the
// number over a NaN gives it the limit; its pixel is masked off.
[[gnu::always_inline]] inline uint32x2_t intensities(float64x2_t values) {
  const float64x2_t magnitude = vabsq_f64(vmulq_n_f64(values, kIntensityScale));
  return vmovn_u64(vcvtq_u64_f64(vminnmq_f64(magnitude, vdupq_n_f64(kMaxIntensity))));
}

void colour_cells_neon(float* cells, std::uint32_t* pixels, std::int32_t count) {
  constexpr std::int32_t kLanes = 4;  // floats in one register
  const float32x4_t positive = vdupq_n_f32(kPositiveThreshold);
  const float32x4_t negative = vdupq_n_f32(kNegativeThreshold);
  const uint32x4_t opaque = vdupq_n_u32(kOpaque);
  std::int32_t k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const float32x4_t values = vld1q_f32(cells + k);
    const uint32x4_t intensity = vcombine_u32(intensities(vcvt_f64_f32(vget_low_f32(values))),
                                              intensities(vcvt_high_f64_f32(values)));
    const uint32x4_t red = vorrq_u32(opaque, vshlq_n_u32(intensity, kRedShift));
    const uint32x4_t green = vorrq_u32(opaque, vshlq_n_u32(intensity, kGreenShift));
    const uint32x4_t colour = vorrq_u32(vandq_u32(vcgeq_f32(values, positive), red),
                                        vandq_u32(vcleq_f32(values, negative), green));
    vst1q_u32(pixels + k, colour);
    vst1q_f32(cells + k, vdupq_n_f32(0.0f));
  }
  colour_cells_portable(cells + k, pixels + k, count - k);
}

}  // namespace

const ColouringForms kNeonColouring = {.colour_cells = colour_cells_neon};
