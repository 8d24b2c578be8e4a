#include "field/cpu_features.h"

namespace {

// The constructors that would prepare the answers may not have run yet.
void prepare() { __builtin_cpu_init(); }

}  // namespace

bool cpu_has_avx2() {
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
