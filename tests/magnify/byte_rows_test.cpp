/*
 * Checks that each built form of the byte-row routines in magnify::Forms writes exactly what the
 * plain routine does: weighted blends, blends at one constant weight, and the row mask. The suite
 * runs once per form table from built_forms(), and each test first goes through SKIP_UNLESS_PROVEN
 * with the form's routine and its plain counterpart. The inputs come from fixed seeds, so every
 * run compares the same values. Every length in kCounts writes into buffers of kMost elements, and
 * the whole buffers are compared, so bytes past the count must match too.
 */
#include "magnify/byte_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "magnify/forms.h"
#include "tests/support/form_tables.h"

namespace {

using magnify::MaskedPixels;

// Values lie in [0, limit). A limit of 256 spans every byte, and 257 spans weights 0 through 256.
// The same seed always gives the same values.
template <typename T>
std::vector<T> random_values(std::size_t count, unsigned seed, unsigned limit) {
  std::mt19937 generator(seed);
  std::vector<T> values(count);
  for (T& value : values) value = static_cast<T>(generator() % limit);
  return values;
}

// Each test reaches the Forms of the table it was instantiated with through forms().
class ByteRows : public testing::TestWithParam<pixels::FormTable<magnify::Forms>> {
 protected:
  const magnify::Forms& forms() const { return *GetParam().forms; }
};

// Counts below, at and past a register's width, and past the last whole step of 32 bytes.
constexpr int kCounts[] = {0, 1, 7, 31, 32, 33, 63, 64, 65, 200};
// Equal to the largest count, so every buffer holds the longest row.
constexpr std::size_t kMost = 200;

// A pixel's bytes blended with weights of their own, each pair adding up to 256.
TEST_P(ByteRows, WeightedBlendMatchesThePlainOneBitForBit) {
  SKIP_UNLESS_PROVEN(forms().blend_bytes_weighted, magnify::blend_bytes_weighted_plain);
  const auto a = random_values<std::uint8_t>(kMost, 1, 256);
  const auto b = random_values<std::uint8_t>(kMost, 2, 256);
  // wb runs from 0 to 256 and wa is its complement, so each pair sums to 256, including the
  // all-one-side ends.
  auto wb = random_values<std::uint16_t>(kMost, 5, 257);
  std::vector<std::uint16_t> wa(kMost);
  for (std::size_t i = 0; i < kMost; ++i) wa[i] = static_cast<std::uint16_t>(256 - wb[i]);
  for (const int count : kCounts) {
    std::vector<std::uint8_t> plain(kMost), vector(kMost);
    magnify::blend_bytes_weighted_plain(a.data(), b.data(), wa.data(), wb.data(), plain.data(),
                                        count);
    forms().blend_bytes_weighted(a.data(), b.data(), wa.data(), wb.data(), vector.data(), count);
    EXPECT_EQ(vector, plain) << count << " bytes";
  }
}

TEST_P(ByteRows, ConstantBlendMatchesThePlainOneBitForBit) {
  SKIP_UNLESS_PROVEN(forms().blend_bytes_constant, magnify::blend_bytes_constant_plain);
  const auto a = random_values<std::uint8_t>(kMost, 1, 256);
  const auto b = random_values<std::uint8_t>(kMost, 2, 256);
  for (const int count : kCounts) {
    // Paired with other = 256 - weight, so these too sum to 256. For example, 77 pairs with 179.
    for (const std::uint16_t weight : {1, 77, 128, 255}) {
      const auto other = static_cast<std::uint16_t>(256 - weight);
      std::vector<std::uint8_t> plain(kMost), vector(kMost);
      magnify::blend_bytes_constant_plain(a.data(), b.data(), other, weight, plain.data(), count);
      forms().blend_bytes_constant(a.data(), b.data(), other, weight, vector.data(), count);
      EXPECT_EQ(vector, plain) << count << " bytes, weight " << weight;
    }
  }
}

TEST_P(ByteRows, MaskMatchesThePlainOneBitForBit) {
  SKIP_UNLESS_PROVEN(forms().mask_row, magnify::mask_row_plain);
  const auto blended = random_values<std::uint32_t>(kMost, 3, 0xFFFFFFFFu);
  const auto under = random_values<std::uint32_t>(kMost, 4, 0xFFFFFFFFu);
  for (const int count : kCounts) {
    for (const MaskedPixels masked : {MaskedPixels::kKeep, MaskedPixels::kBlack}) {
      // Both outputs start as the same random `under` pixels, so pixels the mask leaves untouched
      // are compared as well.
      std::vector<std::uint32_t> plain = under, vector = under;
      magnify::mask_row_plain(blended.data(), plain.data(), count, masked);
      forms().mask_row(blended.data(), vector.data(), count, masked);
      EXPECT_EQ(vector, plain) << count << " pixels, "
                               << (masked == MaskedPixels::kKeep ? "kept" : "black");
    }
  }
}

// One instantiation per built form, each named by form_tables::Named.
INSTANTIATE_TEST_SUITE_P(Forms, ByteRows, form_tables::each_of(magnify::built_forms()),
                         form_tables::Named());

}  // namespace
