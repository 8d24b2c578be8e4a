#include "platform/random.h"

#include <random>
#include <utility>

namespace platform {

namespace {

constexpr std::uint32_t kSeedMask = 0x7FFFFFFF;
constexpr int kDoubleMantissaBits = 53;

std::mt19937_64& generator() {
  static std::mt19937_64 engine;
  return engine;
}

}  // namespace

void seed_random(std::int32_t seed) {
  generator().seed(static_cast<std::uint32_t>(seed) & kSeedMask);
}

std::int32_t random_int(std::int32_t lo, std::int32_t hi) {
  if (hi < lo) std::swap(lo, hi);
  // At most 2^32 values, so the span fits and none of them is favoured: draws below the
  // remainder of 2^64 by the span are redrawn.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  const std::uint64_t reject_below = (0 - span) % span;
  std::uint64_t draw = generator()();
  while (draw < reject_below) draw = generator()();
  return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(draw % span));
}

double random_real(double lo, double hi) {
  // The top 53 bits make a double in [0, 1) with every value equally spaced.
  const double u = static_cast<double>(generator()() >> (64 - kDoubleMantissaBits)) /
                   static_cast<double>(std::uint64_t{1} << kDoubleMantissaBits);
  if (hi <= lo) return hi + u * (lo - hi);
  return lo + u * (hi - lo);
}

}  // namespace platform
