// Where the forms of the magnifier's passes are chosen: once, for the whole program, the fastest
// that this processor runs. Builds for other processors than x86-64 have the plain forms only.
#include "magnify/byte_rows.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend.h"
#include "magnify/tap_rows.h"
#include "pixels/cpu_features.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace magnify {

#if defined(__x86_64__)

FilterRow filter_row_here() {
  static const FilterRow variant =
      pixels::fastest_variant(filter_row_avx512, filter_row_avx2, filter_row_plain);
  return variant;
}

SpreadRows spread_rows_here() {
  static const SpreadRows variant =
      pixels::fastest_variant(spread_rows_avx512, spread_rows_avx2, spread_rows_plain);
  return variant;
}

FilterSpread filter_spread_here() {
  static const FilterSpread variant =
      pixels::cpu_has_avx512vbmi() ? filter_spread_avx512vbmi : nullptr;
  return variant;
}

FilterSpread filter_spread_quarters_here() {
  static const FilterSpread variant =
      pixels::cpu_has_avx512vbmi() ? filter_spread_quarters_avx512vbmi : nullptr;
  return variant;
}

bool tap_rows_vectorised_here() { return pixels::cpu_has_avx2(); }

DoubleRow double_row_here() {
  static const DoubleRow variant =
      pixels::fastest_variant(double_row_avx512, double_row_avx2, double_row_plain);
  return variant;
}

QuarterRows quarter_rows_here() {
  static const QuarterRows variant =
      pixels::fastest_variant(quarter_rows_avx512, quarter_rows_avx2, quarter_rows_plain);
  return variant;
}

StreamPixels stream_pixels_here() {
  static const StreamPixels variant = pixels::cpu_has_avx512() ? stream_pixels_avx512
                                      : pixels::cpu_has_avx2() ? stream_pixels_avx2
                                                               : stream_pixels_plain;
  return variant;
}

void streaming_done() { _mm_sfence(); }

BlendBytesWeighted blend_bytes_weighted_here() {
  return pixels::cpu_has_avx2() ? blend_bytes_weighted_avx2 : blend_bytes_weighted_plain;
}

BlendBytesConstant blend_bytes_constant_here() {
  return pixels::cpu_has_avx2() ? blend_bytes_constant_avx2 : blend_bytes_constant_plain;
}

MaskRow mask_row_here() { return pixels::cpu_has_avx2() ? mask_row_avx2 : mask_row_plain; }

#else

FilterRow filter_row_here() { return filter_row_plain; }
SpreadRows spread_rows_here() { return spread_rows_plain; }
FilterSpread filter_spread_here() { return nullptr; }
FilterSpread filter_spread_quarters_here() { return nullptr; }
bool tap_rows_vectorised_here() { return false; }
DoubleRow double_row_here() { return double_row_plain; }
QuarterRows quarter_rows_here() { return quarter_rows_plain; }
StreamPixels stream_pixels_here() { return stream_pixels_plain; }
// The plain copy's stores are ordinary ones.
void streaming_done() {}
BlendBytesWeighted blend_bytes_weighted_here() { return blend_bytes_weighted_plain; }
BlendBytesConstant blend_bytes_constant_here() { return blend_bytes_constant_plain; }
MaskRow mask_row_here() { return mask_row_plain; }

#endif

}  // namespace magnify
