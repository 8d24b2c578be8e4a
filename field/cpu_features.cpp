#include "field/cpu_features.h"

namespace {

bool supports_avx2() {
  __builtin_cpu_init();  // may run before the constructors that would do it
  return __builtin_cpu_supports("avx2");
}

bool supports_fma() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma");
}

}  // namespace

bool cpu_has_avx2() {
  static const bool has = supports_avx2();
  return has;
}

bool cpu_has_avx2_fma() {
  static const bool has = supports_avx2() && supports_fma();
  return has;
}
