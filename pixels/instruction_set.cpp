/*
 * Reports which instruction sets this processor runs, and their names. runs() asks once for all
 * five sets and caches the answers in a static table indexed by the set's value, so the table must
 * list the sets in the enumerators' order. Each wider set requires the narrower: AVX2 here also
 * needs FMA, AVX-512 needs AVX2 plus foundation and byte-word support, and VBMI needs all of that.
 */
#include "pixels/instruction_set.h"

namespace pixels {

namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

// Each set with the ones below it; the constructors that would prepare the answers may not
// have run yet.
bool has(InstructionSet set) {
  // Initialised here on every call, because has() runs only from the table's initialiser, five
  // times in all.
  __builtin_cpu_init();
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  const bool avx512 =
      avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  switch (set) {
    case InstructionSet::kPlain:
      return true;
    case InstructionSet::kAvx2:
      return avx2;
    case InstructionSet::kAvx512:
      return avx512;
    case InstructionSet::kAvx512vbmi:
      return avx512 && __builtin_cpu_supports("avx512vbmi");
    case InstructionSet::kNeon:
      return false;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

#else

// Every arm64 processor has Advanced SIMD.
bool has(InstructionSet set) {
#if defined(__aarch64__)
  return set == InstructionSet::kPlain || set == InstructionSet::kNeon;
#else
  return set == InstructionSet::kPlain;
#endif
}

#endif

}  // namespace

const char* name_of(InstructionSet set) {
  switch (set) {
    case InstructionSet::kPlain:
      return "plain";
    case InstructionSet::kAvx2:
      return "avx2";
    case InstructionSet::kAvx512:
      return "avx512";
    case InstructionSet::kAvx512vbmi:
      return "avx512vbmi";
    case InstructionSet::kNeon:
      return "neon";
  }
  return "unknown";
}

bool runs(InstructionSet set) {
  static const bool answers[] = {
      has(InstructionSet::kPlain),      has(InstructionSet::kAvx2), has(InstructionSet::kAvx512),
      has(InstructionSet::kAvx512vbmi), has(InstructionSet::kNeon),
  };
  return answers[static_cast<int>(set)];
}

}  // namespace pixels
