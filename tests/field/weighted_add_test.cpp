/*
 * Runs each built disc form's weighted_add against weighted_add_portable on the same inputs and
 * requires bit-identical sums. The parameter list comes from built_disc_forms, one instance per
 * form.
 */
#include "field/weighted_add.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "field/add_discs.h"
#include "platform/random.h"
#include "tests/support/form_tables.h"

namespace {

// Field sums and charges of every kind a run can meet, including the awkward ones.
std::vector<float> awkward_values(std::size_t count) {
  // Subnormals, signed zeros, values near the float limit and infinity, so overflow and rounding
  // in the add are exercised.
  const float specials[] = {0.0f,    -0.0f,    1e-40f,
                            -1e-40f, 60.0f,    -60.0f,
                            3.4e38f, -3.4e38f, std::numeric_limits<float>::infinity()};
  std::vector<float> values(count);
  for (std::size_t k = 0; k < count; ++k)
    values[k] = k % 5 == 0 ? specials[k / 5 % std::size(specials)]
                           : static_cast<float>(platform::random_real(-100.0, 100.0));
  return values;
}

// Comparing bit patterns makes -0.0 differ from 0.0, which an == on floats would hide.
std::vector<std::uint32_t> bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> result;
  for (const float value : values) result.push_back(std::bit_cast<std::uint32_t>(value));
  return result;
}

class WeightedAdd : public testing::TestWithParam<pixels::FormTable<DiscForms>> {};

TEST_P(WeightedAdd, FormMatchesThePlainSumBitForBit) {
  const ::WeightedAdd add = GetParam().forms->weighted_add;
  SKIP_UNLESS_PROVEN(add, ::WeightedAdd{weighted_add_portable});
  platform::seed_random(4);
  // Runs every length from empty up to 37 cells.
  for (std::int32_t count = 0; count <= 37; ++count) {
    for (const float charge : {1.0f, -37.5f, 0.1f, 1e-30f}) {
      // Weights and starting sums are separate draws from the seeded sequence, so the inputs
      // repeat from run to run.
      const std::vector<float> weights = awkward_values(count);
      std::vector<float> plain = awkward_values(count);
      // A copy, so both sums start from the same cells.
      std::vector<float> vector = plain;
      weighted_add_portable(plain.data(), weights.data(), count, charge);
      add(vector.data(), weights.data(), count, charge);
      ASSERT_EQ(bits(vector), bits(plain)) << count << " cells, charge " << charge;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, WeightedAdd, form_tables::each_of(built_disc_forms()),
                         form_tables::Named());

}  // namespace
