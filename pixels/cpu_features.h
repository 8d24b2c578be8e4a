#pragma once

namespace pixels {

// What the processor offers beyond plain x86-64, asked once. The fast variants of the hot
// loops are chosen by these, and only by these, so one place decides for the whole program.
// All false where the program is not built for x86-64.
bool cpu_has_avx2();
bool cpu_has_avx2_fma();
bool cpu_has_avx512();
// AVX-512 with its byte and word instructions.
bool cpu_has_avx512bw();
// And with its byte permutes (VBMI) as well.
bool cpu_has_avx512vbmi();

// Of a hot loop's three variants, the fastest that this processor runs.
template <typename Variant>
Variant fastest_variant(Variant avx512bw, Variant avx2, Variant plain) {
  return cpu_has_avx512bw() ? avx512bw : cpu_has_avx2() ? avx2 : plain;
}

}  // namespace pixels
