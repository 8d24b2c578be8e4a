#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pixels/zeroed_array.h"

// The grid of summed contributions, cell (i, j) for column i and row j. It is stored row by
// row like the image it becomes, each row padded to whole chunks, so the rendering turns
// cells into pixels in one straight pass and never meets a partial chunk; the padding cells
// stay 0.
//
// The grid also remembers which chunks of each row may be non-zero: those written this frame,
// and those written the frame before (whose pixels may still be lit). The rendering visits only
// those, so a frame costs what the metaballs cover, not the whole grid.
class FieldGrid {
 public:
  static constexpr std::int32_t kChunkCells = 16;  // one cache line of floats or of pixels

  FieldGrid() = default;
  FieldGrid(std::int32_t width, std::int32_t height);

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::int32_t stride() const { return stride_; }

  float at(std::int32_t i, std::int32_t j) const { return row(j)[i]; }
  float* row(std::int32_t j) { return cells_.data() + static_cast<std::size_t>(j) * stride_; }
  const float* row(std::int32_t j) const {
    return cells_.data() + static_cast<std::size_t>(j) * stride_;
  }

  // Notes that cells first to last of row j may have been written this frame. Inline: every
  // run of every disc notes itself.
  // Cells are never negative: unsigned, the divisions below are plain shifts.
  void mark_written(std::int32_t j, std::int32_t first, std::int32_t last) {
    const std::uint32_t first_chunk = static_cast<std::uint32_t>(first) / kChunkCells;
    const std::uint32_t last_chunk = static_cast<std::uint32_t>(last) / kChunkCells;
    std::uint64_t* words = written_now_.data() + static_cast<std::size_t>(j) * words_per_row_;
    const std::uint32_t first_word = first_chunk / kWordBits;
    const std::uint32_t last_word = last_chunk / kWordBits;
    if (first_word == last_word) {  // a run of up to 1024 cells, nearly always
      words[first_word] |= bit_range(first_chunk % kWordBits, last_chunk % kWordBits);
      return;
    }
    words[first_word] |= bit_range(first_chunk % kWordBits, kWordBits - 1);
    for (std::uint32_t w = first_word + 1; w < last_word; ++w) words[w] = ~std::uint64_t{0};
    words[last_word] |= bit_range(0, last_chunk % kWordBits);
  }

  // Writes one cell directly, noting it.
  void set(std::int32_t i, std::int32_t j, float value);

  // Calls visit(j, first_cell, cell_count) for every run of chunks of rows first_row to
  // last_row written this frame or the frame before, then makes those rows' chunks of this
  // frame the ones "before".
  template <typename Visit>
  void take_written_runs(std::int32_t first_row, std::int32_t last_row, Visit&& visit);

 private:
  static constexpr std::int32_t kWordBits = 64;

  // Bits lo to hi of a word, 0 <= lo <= hi < 64.
  static std::uint64_t bit_range(std::int32_t lo, std::int32_t hi) {
    return (~std::uint64_t{0} >> (63 - hi)) & (~std::uint64_t{0} << lo);
  }

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t stride_ = 0;
  std::int32_t words_per_row_ = 0;
  pixels::ZeroedArray<float> cells_;
  std::vector<std::uint64_t> written_now_;  // one bit per chunk, words_per_row_ words a row
  std::vector<std::uint64_t> written_before_;
};

template <typename Visit>
void FieldGrid::take_written_runs(std::int32_t first_row, std::int32_t last_row, Visit&& visit) {
  for (std::int32_t j = first_row; j <= last_row; ++j) {
    const std::size_t row_start = static_cast<std::size_t>(j) * words_per_row_;
    for (std::int32_t w = 0; w < words_per_row_; ++w) {
      std::uint64_t& now = written_now_[row_start + w];
      std::uint64_t& before = written_before_[row_start + w];
      std::uint64_t chunks = now | before;
      before = now;
      now = 0;
      while (chunks != 0) {
        const int first = std::countr_zero(chunks);
        const int count = std::countr_one(chunks >> first);
        visit(j, (w * kWordBits + first) * kChunkCells, count * kChunkCells);
        chunks &= count + first == kWordBits ? 0 : ~std::uint64_t{0} << (first + count);
      }
    }
  }
}

extern FieldGrid field;
