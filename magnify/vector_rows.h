#pragma once

// What the x86-64 forms of the row passes share.
#include <immintrin.h>

#include "magnify/tap_rows.h"

namespace magnify {

// Asks for the line of `ahead` that starts `pixel` pixels in, where it has so many.
inline void ask_for(const ReadAhead& ahead, int pixel) {
  if (pixel < ahead.count)
    _mm_prefetch(reinterpret_cast<const char*>(ahead.pixels + pixel), _MM_HINT_T0);
}

// A row's weight w (0..255) as the factor of a rounding high product: see blend() in
// avx512_rows.h.
inline constexpr int kFactorShift = 7;

}  // namespace magnify
