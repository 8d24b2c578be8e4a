/*
 * Builds, column by column, the taps that the row filter reads. Each time add() completes a whole
 * block of 16 columns, add_block() turns that block into a pattern of offsets from the block's
 * first image pixel, weight pairs and byte places, and reuses an equal earlier pattern where there
 * is one. A trailing partial block gets no block entry. view() returns pointers into the vectors,
 * so a later add() or clear() can leave them stale.
 */
#include "magnify/tap_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "magnify/byte_blend.h"

namespace magnify {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kPairBytes = 2 * kBytesPerPixel;  // a pixel's channels, each with two weights
constexpr int kLanePixels = 4;                  // in a 128-bit lane
// Two columns of eight bytes each fill exactly one lane's sixteen pair bytes.
static_assert(kLanePixels / 2 * kPairBytes == kLanePairBytes);

}  // namespace

void ColumnTapTable::clear() {
  first_.clear();
  second_.clear();
  weight_.clear();
  block_base_.clear();
  block_pattern_.clear();
  patterns_.clear();
}

void ColumnTapTable::add(int first, int second, int weight) {
  first_.push_back(first);
  // With a weight of 0 the second tap is the first pixel, so the (128, 128) pair written later
  // still gives that pixel exactly.
  second_.push_back(weight == 0 ? first : second);
  weight_.push_back(static_cast<std::uint16_t>(weight));
  if (first_.size() % kBlockColumns == 0) add_block();
}

void ColumnTapTable::add_block() {
  const std::size_t column = first_.size() - kBlockColumns;
  const std::int32_t base = first_[column];  // the lowest, as the taps only grow
  BlockPattern pattern{};
  for (int k = 0; k < kBlockColumns; ++k) {
    pattern.first[k] = first_[column + k] - base;
    pattern.second[k] = second_[column + k] - base;
    // An offset of 16 or more lies outside the one register of 16 pixels loaded from the base, so
    // the block is marked -1 for the general path.
    if (pattern.second[k] >= kBlockColumns) {
      block_base_.push_back(-1);
      block_pattern_.push_back(-1);
      return;
    }
    const int weight = weight_[column + k];
    const int in_lane = k % kLanePixels;
    const bool low = in_lane < kLanePixels / 2;
    // Columns 0 and 1 of each 4-column lane go to the low arrays and columns 2 and 3 to the high
    // arrays, eight bytes apart. For example, k = 6 lands in high_pairs at byte 16.
    const int at = (k / kLanePixels) * kLanePairBytes + (in_lane % 2) * kPairBytes;
    std::uint8_t* pairs = (low ? pattern.low_pairs : pattern.high_pairs) + at;
    std::uint8_t* places = (low ? pattern.low_bytes : pattern.high_bytes) + at;
    for (int channel = 0; channel < kBytesPerPixel; ++channel) {
      pairs[2 * channel] = static_cast<std::uint8_t>(weight == 0 ? 128 : kWeightOne - weight);
      pairs[2 * channel + 1] = static_cast<std::uint8_t>(weight == 0 ? 128 : weight);
      places[2 * channel] = static_cast<std::uint8_t>(pattern.first[k] * kBytesPerPixel + channel);
      places[2 * channel + 1] =
          static_cast<std::uint8_t>(pattern.second[k] * kBytesPerPixel + channel);
    }
  }
  // The index is taken before push_back, so a new pattern's index equals the old size, which is
  // where it is appended.
  const auto known = std::find(patterns_.begin(), patterns_.end(), pattern);
  block_base_.push_back(base);
  block_pattern_.push_back(static_cast<std::int32_t>(known - patterns_.begin()));
  if (known == patterns_.end()) patterns_.push_back(pattern);
}

ColumnTaps ColumnTapTable::view() const {
  return {first_.data(),      second_.data(),        weight_.data(),
          block_base_.data(), block_pattern_.data(), patterns_.data()};
}

}  // namespace magnify
