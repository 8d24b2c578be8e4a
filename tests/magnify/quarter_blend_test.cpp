/*
 * Checks quarter_blend against the general byte blend at weights 192 and 64 for every pair of byte
 * values. It then checks that each built form's quarter_rows and double_row write exactly what the
 * plain routines do, in both mask modes. AllBytePairs supplies every heavy and light byte pair.
 */
#include "magnify/quarter_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "magnify/forms.h"
#include "tests/support/form_tables.h"

namespace {

using magnify::MaskedPixels;

// Every pair of bytes, four pairs to a pixel pair.
struct AllBytePairs {
  std::vector<std::uint32_t> heavy;
  std::vector<std::uint32_t> light;
  AllBytePairs() {
    // Byte k of each pixel holds pair + k, with the high byte going to heavy and the low byte to
    // light. For example, pair 0x1234 gives heavy 0x12121212 and light 0x37363534. The 65536 pairs
    // fill 16384 pixels.
    for (std::uint32_t pair = 0; pair < 0x10000; pair += 4) {
      std::uint32_t h = 0;
      std::uint32_t l = 0;
      for (std::uint32_t byte = 0; byte < 4; ++byte) {
        h |= ((pair + byte) >> 8) << (8 * byte);
        l |= ((pair + byte) & 0xFF) << (8 * byte);
      }
      heavy.push_back(h);
      light.push_back(l);
    }
  }
};

// The 3:1 blend is the general byte blend (a * 192 + b * 64 + 128) >> 8.
TEST(QuarterBlend, IsTheWeightedBlendAtAQuarter) {
  // Each call carries a in the top byte of one pixel and the bottom byte of the other, with zero
  // bytes between. Zero blends to (0 + 128) >> 8 = 0. For a = 255 and b = 0 the top byte is (48960
  // + 128) >> 8 = 191.
  for (std::uint32_t a = 0; a < 256; ++a)
    for (std::uint32_t b = 0; b < 256; ++b)
      ASSERT_EQ(magnify::quarter_blend(a << 24 | b, b << 24 | a),
                ((a * 192 + b * 64 + 128) >> 8) << 24 | ((b * 192 + a * 64 + 128) >> 8))
          << a << ", " << b;
}

class QuarterRows : public testing::TestWithParam<pixels::FormTable<magnify::Forms>> {
 protected:
  const magnify::Forms& forms() const { return *GetParam().forms; }
  const AllBytePairs pairs;
  // All pairs at once, then lengths that end within and just past a register.
  const std::vector<int> counts = {
      static_cast<int>(pairs.heavy.size()), 0, 1, 7, 8, 9, 15, 16, 17, 33};
};

TEST_P(QuarterRows, BlendMatchesThePlainOneBitForBit) {
  SKIP_UNLESS_PROVEN(forms().quarter_rows, magnify::quarter_rows_plain);
  // Both outputs start from the same random background, so pixels the mask leaves untouched must
  // match too.
  std::mt19937 generator(3);
  std::vector<std::uint32_t> background(pairs.heavy.size());
  for (std::uint32_t& pixel : background) pixel = generator();
  for (const int count : counts) {
    for (const MaskedPixels masked : {MaskedPixels::kBlack, MaskedPixels::kKeep}) {
      std::vector<std::uint32_t> plain = background;
      std::vector<std::uint32_t> vector = background;
      magnify::quarter_rows_plain(pairs.heavy.data(), pairs.light.data(), count, plain.data(),
                                  masked);
      forms().quarter_rows(pairs.heavy.data(), pairs.light.data(), count, vector.data(), masked);
      ASSERT_EQ(vector, plain) << count << " pixels";
    }
  }
}

// A row with one pixel beyond each end, doubled.
TEST_P(QuarterRows, DoublingMatchesThePlainOneBitForBit) {
  SKIP_UNLESS_PROVEN(forms().double_row, magnify::double_row_plain);
  for (const int count : counts) {
    // The source starts at heavy[1], and one pixel is read past each end. Taking count - 2 pairs
    // keeps the reads within indices 0 to count - 1, and counts 0 and 1 are skipped.
    const int row_pairs = count - 2;
    if (row_pairs < 0) continue;
    std::vector<std::uint32_t> plain(2 * static_cast<std::size_t>(row_pairs), 1);
    std::vector<std::uint32_t> vector = plain;
    magnify::double_row_plain(pairs.heavy.data() + 1, row_pairs, plain.data());
    forms().double_row(pairs.heavy.data() + 1, row_pairs, vector.data());
    ASSERT_EQ(vector, plain) << row_pairs << " pairs";
  }
}

// One instantiation per built form, each named by form_tables::Named.
INSTANTIATE_TEST_SUITE_P(Forms, QuarterRows, form_tables::each_of(magnify::built_forms()),
                         form_tables::Named());

}  // namespace
