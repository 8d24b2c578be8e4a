#pragma once

#include <cstdint>

namespace platform {

// Restarts the one random generator of the process; only the low 31 bits of `seed` count.
void seed_random(std::int32_t seed);

// Uniformly one of the integers from `lo` to `hi`, both included; when hi < lo the two bounds
// exchange their roles.
std::int32_t random_int(std::int32_t lo, std::int32_t hi);

// lo + u * (hi - lo) for u uniform in [0, 1), so `hi` itself is never drawn; when hi <= lo the
// result is hi + u * (lo - hi), and equal bounds give exactly that value.
double random_real(double lo, double hi);

}  // namespace platform
