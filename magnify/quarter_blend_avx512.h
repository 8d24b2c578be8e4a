#pragma once

// The quarter blend on AVX-512 registers, for every pass that blends by quarters.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace magnify {

// floor((a + b) / 2) of each byte: the rounding average less the odd bit of a + b. The same
// for either order, so two blends of the same pair share it.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i floor_average(__m512i a,
                                                                                     __m512i b) {
  const __m512i odd = _mm512_and_si512(_mm512_xor_si512(a, b), _mm512_set1_epi8(1));
  return _mm512_sub_epi8(_mm512_avg_epu8(a, b), odd);
}

// floor((3 heavy + light + 2) / 4) of each byte, as the 256-bit form in avx2.cpp.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i quarter_blend(
    __m512i heavy, __m512i light) {
  return _mm512_avg_epu8(heavy, floor_average(heavy, light));
}

}  // namespace magnify

#endif
