#include "field/weighted_add.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "pixels/cpu_features.h"
#include "platform/random.h"

namespace {

// Field sums and charges of every kind a run can meet, including the awkward ones.
std::vector<float> awkward_values(std::size_t count) {
  const float specials[] = {0.0f,    -0.0f,    1e-40f,
                            -1e-40f, 60.0f,    -60.0f,
                            3.4e38f, -3.4e38f, std::numeric_limits<float>::infinity()};
  std::vector<float> values(count);
  for (std::size_t k = 0; k < count; ++k)
    values[k] = k % 5 == 0 ? specials[k / 5 % std::size(specials)]
                           : static_cast<float>(platform::random_real(-100.0, 100.0));
  return values;
}

std::vector<std::uint32_t> bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> result;
  for (const float value : values) result.push_back(std::bit_cast<std::uint32_t>(value));
  return result;
}

TEST(WeightedAdd, VectorVariantsMatchThePlainSumBitForBit) {
  struct Variant {
    const char* name;
    bool available;
    void (*add)(float*, const float*, std::int32_t, double);
  };
  // The vector forms that this build holds.
  const std::vector<Variant> variants = {
#if defined(__x86_64__)
    {"AVX2", pixels::cpu_has_avx2_fma(), weighted_add_avx2},
    {"AVX-512", pixels::cpu_has_avx512(), weighted_add_avx512},
#endif
  };
  platform::seed_random(4);
  for (const auto& variant : variants) {
    if (!variant.available) continue;
    for (std::int32_t count = 0; count <= 37; ++count) {
      for (const float charge : {1.0f, -37.5f, 0.1f, 1e-30f}) {
        const std::vector<float> weights = awkward_values(count);
        std::vector<float> plain = awkward_values(count);
        std::vector<float> vector = plain;
        weighted_add_portable(plain.data(), weights.data(), count, charge);
        variant.add(vector.data(), weights.data(), count, charge);
        ASSERT_EQ(bits(vector), bits(plain))
            << variant.name << ", " << count << " cells, charge " << charge;
      }
    }
  }
}

}  // namespace
