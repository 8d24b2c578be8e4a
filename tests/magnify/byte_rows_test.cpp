#include "magnify/byte_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "pixels/cpu_features.h"

namespace {

using magnify::MaskedPixels;

template <typename T>
std::vector<T> random_values(std::size_t count, unsigned seed, unsigned limit) {
  std::mt19937 generator(seed);
  std::vector<T> values(count);
  for (T& value : values) value = static_cast<T>(generator() % limit);
  return values;
}

struct Variant {
  const char* name;
  bool available;
  magnify::BlendBytesWeighted weighted;
  magnify::BlendBytesConstant constant;
  magnify::MaskRow mask;
};

// The vector forms that this build holds.
const std::vector<Variant> kVariants = {
#if defined(__x86_64__)
    {"AVX2", pixels::cpu_has_avx2(), magnify::blend_bytes_weighted_avx2,
     magnify::blend_bytes_constant_avx2, magnify::mask_row_avx2},
#endif
};

// Counts below, at and past a register's width, and past the last whole step of 32 bytes.
constexpr int kCounts[] = {0, 1, 7, 31, 32, 33, 63, 64, 65, 200};
constexpr std::size_t kMost = 200;

TEST(ByteRows, VectorFormsMatchThePlainOnesBitForBit) {
  const auto a = random_values<std::uint8_t>(kMost, 1, 256);
  const auto b = random_values<std::uint8_t>(kMost, 2, 256);
  const auto blended = random_values<std::uint32_t>(kMost, 3, 0xFFFFFFFFu);
  const auto under = random_values<std::uint32_t>(kMost, 4, 0xFFFFFFFFu);
  auto wb = random_values<std::uint16_t>(kMost, 5, 257);
  std::vector<std::uint16_t> wa(kMost);
  for (std::size_t i = 0; i < kMost; ++i) wa[i] = static_cast<std::uint16_t>(256 - wb[i]);
  for (const Variant& variant : kVariants) {
    if (!variant.available) continue;
    for (const int count : kCounts) {
      SCOPED_TRACE(testing::Message() << variant.name << ", " << count << " bytes");
      std::vector<std::uint8_t> plain(kMost), vector(kMost);
      magnify::blend_bytes_weighted_plain(a.data(), b.data(), wa.data(), wb.data(), plain.data(),
                                          count);
      variant.weighted(a.data(), b.data(), wa.data(), wb.data(), vector.data(), count);
      EXPECT_EQ(vector, plain) << "weights per byte";
      for (const std::uint16_t weight : {1, 77, 128, 255}) {
        const auto other = static_cast<std::uint16_t>(256 - weight);
        std::fill(plain.begin(), plain.end(), 0);
        std::fill(vector.begin(), vector.end(), 0);
        magnify::blend_bytes_constant_plain(a.data(), b.data(), other, weight, plain.data(), count);
        variant.constant(a.data(), b.data(), other, weight, vector.data(), count);
        EXPECT_EQ(vector, plain) << "weight " << weight;
      }
      for (const magnify::MaskedPixels masked :
           {magnify::MaskedPixels::kKeep, magnify::MaskedPixels::kBlack}) {
        std::vector<std::uint32_t> plain_out = under, vector_out = under;
        magnify::mask_row_plain(blended.data(), plain_out.data(), count, masked);
        variant.mask(blended.data(), vector_out.data(), count, masked);
        EXPECT_EQ(vector_out, plain_out)
            << (masked == magnify::MaskedPixels::kKeep ? "kept" : "black");
      }
    }
  }
}

}  // namespace
