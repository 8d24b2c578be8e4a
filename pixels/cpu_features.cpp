/*
 * Asks the processor once per query whether it has each extension and caches the answer in a
 * function-local static. Each stronger query requires the weaker one first, so VBMI implies BW,
 * which implies AVX-512F, and FMA implies AVX2. Off x86-64 with GCC or Clang, every answer is
 * false.
 */
#include "pixels/cpu_features.h"

namespace pixels {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

// The constructors that would prepare the answers may not have run yet.
void prepare() { __builtin_cpu_init(); }

}  // namespace

bool cpu_has_avx2() {
  // The comma operator runs prepare() inside the static's initialiser. The chained queries need no
  // call of their own, because the query they start with has already made it.
  static const bool has = (prepare(), __builtin_cpu_supports("avx2"));
  return has;
}

bool cpu_has_avx2_fma() {
  static const bool has = cpu_has_avx2() && __builtin_cpu_supports("fma");
  return has;
}

bool cpu_has_avx512() {
  static const bool has = (prepare(), __builtin_cpu_supports("avx512f"));
  return has;
}

bool cpu_has_avx512bw() {
  static const bool has = cpu_has_avx512() && __builtin_cpu_supports("avx512bw");
  return has;
}

bool cpu_has_avx512vbmi() {
  static const bool has = cpu_has_avx512bw() && __builtin_cpu_supports("avx512vbmi");
  return has;
}

#else

bool cpu_has_avx2() { return false; }
bool cpu_has_avx2_fma() { return false; }
bool cpu_has_avx512() { return false; }
bool cpu_has_avx512bw() { return false; }
bool cpu_has_avx512vbmi() { return false; }

#endif

}  // namespace pixels
