#include "magnify/tap_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "magnify/forms.h"
#include "magnify/pixel_streaming.h"
#include "tests/magnify/column_taps.h"
#include "tests/support/form_tables.h"

namespace {

using magnify::MaskedPixels;
using magnify::PixelStores;
using test_support::taps_for;

std::vector<std::uint32_t> random_pixels(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint32_t> pixels(count);
  for (std::uint32_t& pixel : pixels) pixel = generator();
  return pixels;
}

class TapRows : public testing::TestWithParam<pixels::FormTable<magnify::Forms>> {
 protected:
  const magnify::Forms& forms() const { return *GetParam().forms; }
};

TEST_P(TapRows, FilterMatchesThePlainOneBitForBit) {
  SKIP_UNLESS_PROVEN(forms().filter_row, magnify::filter_row_plain);
  struct Case {
    double scale;
    int width;
    int begin, end;  // columns filtered, of width * scale
  };
  const Case cases[] = {
      {1.0, 53, 0, 53},
      {2.0, 37, 0, 74},
      {3.0, 29, 5, 80},
      {5.0, 17, 2, 85},
      {7.0, 23, 0, 161},
      {16.0, 9, 3, 141},
      {11.0, 13, 0, 143},
      {1.6, 40, 1, 63},
      // Shrunk: a block's pixels spread over more than one register.
      {0.7, 90, 0, 63},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale);
    const auto row = random_pixels(static_cast<std::size_t>(c.width), seed++);
    const auto table = taps_for(c.scale, c.width, c.end);
    std::vector<std::uint32_t> plain(static_cast<std::size_t>(c.end), 1);
    std::vector<std::uint32_t> vector = plain;
    magnify::filter_row_plain(row.data(), c.width, table.view(), c.begin, c.end, plain.data());
    forms().filter_row(row.data(), c.width, table.view(), c.begin, c.end, vector.data());
    ASSERT_EQ(vector, plain);
  }
}

TEST_P(TapRows, SpreadMatchesThePlainOneBitForBit) {
  SKIP_UNLESS_PROVEN(forms().spread_rows, magnify::spread_rows_plain);
  constexpr int kPitch = 64;  // pixels, a whole number of cache lines
  constexpr int kRows = magnify::kSpreadRows;
  const auto upper = random_pixels(kPitch, 11);
  const auto lower = random_pixels(kPitch, 12);
  constexpr std::size_t kBufferPixels = std::size_t{kPitch} * (kRows + 2);
  const auto background = random_pixels(kBufferPixels, 13);
  const std::vector<std::uint16_t> weight_runs[] = {
      {0},
      {1},
      {255},
      {0, 0, 0},
      {128, 64, 192},
      {3, 0, 250, 127, 129, 77, 200, 1, 2, 254, 100, 50, 25, 12, 6, 171}};
  // Rows from the start of a line, and from inside one; lengths within and past a register.
  // The row asked for ahead is the upper one, which changes nothing.
  for (const int offset : {0, 5}) {
    for (const int count : {0, 1, 7, 8, 9, 15, 16, 17, 33, kPitch - offset}) {
      for (const auto& weights : weight_runs) {
        for (const magnify::MaskedPixels masked :
             {magnify::MaskedPixels::kKeep, magnify::MaskedPixels::kBlack}) {
          for (const magnify::PixelStores stores :
               {magnify::PixelStores::kCached, magnify::PixelStores::kStreamed}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", " << count << " pixels, "
                                            << weights.size() << " rows");
            // Both rows start a cache line into their buffers, give or take the offset.
            alignas(64) std::array<std::uint32_t, kBufferPixels> plain;
            alignas(64) std::array<std::uint32_t, kBufferPixels> vector;
            std::copy(background.begin(), background.end(), plain.begin());
            std::copy(background.begin(), background.end(), vector.begin());
            const auto rows = static_cast<int>(weights.size());
            magnify::spread_rows_plain(upper.data(), lower.data(), weights.data(), rows, count,
                                       plain.data() + kPitch + offset, kPitch, masked, stores, {});
            forms().spread_rows(upper.data(), lower.data(), weights.data(), rows, count,
                                vector.data() + kPitch + offset, kPitch, masked, stores,
                                {upper.data(), kPitch});
            magnify::streaming_done();
            ASSERT_EQ(vector, plain);
          }
        }
      }
    }
  }
}

// The filter and the spread in one pass give what the two plain passes give: the new row
// filtered and every target row, in both mask modes and both kinds of stores, for target rows
// whose blocks of 16 columns start lines and for rows that start inside one. The quarter form
// takes only quarter weights, as at a magnification by 2.
void expect_fused_pass_matches(magnify::FilterSpread filter_spread, bool quarters_only) {
  struct Case {
    double scale;
    int width;
    int begin, end;  // columns, of width * scale
  };
  const Case cases[] = {
      {2.0, 37, 0, 74},  {2.0, 61, 3, 117}, {2.0, 9, 5, 11},   {3.0, 29, 0, 87},
      {3.0, 40, 7, 115}, {4.0, 23, 0, 92},  {4.0, 30, 1, 113}, {5.0, 17, 2, 85},
      {16.0, 9, 3, 141}, {1.6, 40, 1, 63},  {0.7, 90, 0, 63},
  };
  const std::vector<std::uint16_t> weight_runs[] = {
      {64, 192},
      {192},
      {64},
      {0, 85, 171},
      {32, 96, 160, 224},
      {0},
      {255},
      {128, 64, 192},
      {3, 0, 250, 127, 129, 77, 200, 1, 2, 254, 100, 50, 25, 12, 6, 171}};
  const auto quarters = [](const std::vector<std::uint16_t>& weights) {
    return std::all_of(weights.begin(), weights.end(), [](int w) { return w == 64 || w == 192; });
  };
  constexpr int kPitch = 192;  // pixels, a whole number of lines, more than any case's columns
  constexpr int kRows = magnify::kSpreadRows;
  constexpr std::size_t kBufferPixels = std::size_t{kPitch} * (kRows + 2);
  const auto background = random_pixels(kBufferPixels, 31);
  unsigned seed = 40;
  for (const Case& c : cases) {
    const auto row = random_pixels(static_cast<std::size_t>(c.width), seed++);
    const auto upper = random_pixels(static_cast<std::size_t>(c.end), seed++);
    const auto table = taps_for(c.scale, c.width, c.end);
    if (quarters_only && c.scale != 2.0) continue;
    for (const auto& weights : weight_runs) {
      if (quarters_only && !quarters(weights)) continue;
      // Column 0 at the start of a line, or 5 pixels into one.
      for (const int offset : {0, 5}) {
        for (const magnify::MaskedPixels masked :
             {magnify::MaskedPixels::kKeep, magnify::MaskedPixels::kBlack}) {
          for (const magnify::PixelStores stores :
               {magnify::PixelStores::kCached, magnify::PixelStores::kStreamed}) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", " << weights.size()
                                            << " rows, offset " << offset);
            alignas(64) std::array<std::uint32_t, kBufferPixels> plain;
            alignas(64) std::array<std::uint32_t, kBufferPixels> vector;
            std::copy(background.begin(), background.end(), plain.begin());
            std::copy(background.begin(), background.end(), vector.begin());
            std::vector<std::uint32_t> plain_lower(static_cast<std::size_t>(c.end), 1);
            std::vector<std::uint32_t> vector_lower = plain_lower;
            const auto rows = static_cast<int>(weights.size());
            magnify::filter_spread_plain(
                row.data(), c.width, table.view(), c.begin, c.end, upper.data(), plain_lower.data(),
                weights.data(), rows, plain.data() + kPitch + offset, kPitch, masked, stores, {});
            filter_spread(row.data(), c.width, table.view(), c.begin, c.end, upper.data(),
                          vector_lower.data(), weights.data(), rows,
                          vector.data() + kPitch + offset, kPitch, masked, stores,
                          {row.data(), c.width});
            magnify::streaming_done();
            ASSERT_EQ(vector_lower, plain_lower);
            ASSERT_EQ(vector, plain);
          }
        }
      }
    }
  }
}

TEST_P(TapRows, FusedPassMatchesTheTwoPlainPassesBitForBit) {
  SKIP_UNLESS_PROVEN(forms().filter_spread, magnify::filter_spread_plain);
  expect_fused_pass_matches(forms().filter_spread, false);
}

TEST_P(TapRows, FusedQuarterPassMatchesTheTwoPlainPassesBitForBit) {
  SKIP_UNLESS_PROVEN(forms().filter_spread_quarters, magnify::filter_spread_plain);
  expect_fused_pass_matches(forms().filter_spread_quarters, true);
}

// Every form, the plain one too: each is checked against the copy it stands for.
TEST_P(TapRows, StreamingCopiesExactlyTheGivenPixels) {
  SKIP_UNLESS_PROVEN(forms().stream_pixels, magnify::StreamPixels{});
  const auto from = random_pixels(128, 21);
  const auto background = random_pixels(160, 22);
  for (int offset = 0; offset < 17; ++offset)
    for (const int count : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 100}) {
      std::vector<std::uint32_t> to = background;
      std::vector<std::uint32_t> expected = background;
      std::copy_n(from.begin(), count, expected.begin() + offset);
      forms().stream_pixels(from.data(), to.data() + offset, count);
      magnify::streaming_done();
      ASSERT_EQ(to, expected) << count << " pixels from " << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, TapRows, form_tables::each_of(magnify::built_forms()),
                         form_tables::Named());

}  // namespace
