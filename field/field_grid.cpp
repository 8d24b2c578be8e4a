#include "field/field_grid.h"

FieldGrid field;

namespace {

std::int32_t round_up(std::int32_t value, std::int32_t multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

// Bits lo to hi of a word, 0 <= lo <= hi < 64.
std::uint64_t bit_range(std::int32_t lo, std::int32_t hi) {
  return (~std::uint64_t{0} >> (63 - hi)) & (~std::uint64_t{0} << lo);
}

}  // namespace

FieldGrid::FieldGrid(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      stride_(round_up(width, kChunkCells)),
      words_per_row_(round_up(stride_ / kChunkCells, kWordBits) / kWordBits),
      cells_(static_cast<std::size_t>(stride_) * height),
      written_now_(static_cast<std::size_t>(words_per_row_) * height),
      written_before_(written_now_.size()) {}

void FieldGrid::mark_written(std::int32_t j, std::int32_t first, std::int32_t last) {
  const std::int32_t first_chunk = first / kChunkCells;
  const std::int32_t last_chunk = last / kChunkCells;
  std::uint64_t* words = written_now_.data() + static_cast<std::size_t>(j) * words_per_row_;
  const std::int32_t first_word = first_chunk / kWordBits;
  const std::int32_t last_word = last_chunk / kWordBits;
  if (first_word == last_word) {  // a run of up to 1024 cells, nearly always
    words[first_word] |= bit_range(first_chunk % kWordBits, last_chunk % kWordBits);
    return;
  }
  words[first_word] |= bit_range(first_chunk % kWordBits, kWordBits - 1);
  for (std::int32_t w = first_word + 1; w < last_word; ++w) words[w] = ~std::uint64_t{0};
  words[last_word] |= bit_range(0, last_chunk % kWordBits);
}

void FieldGrid::set(std::int32_t i, std::int32_t j, float value) {
  row(j)[i] = value;
  mark_written(j, i, i);
}
