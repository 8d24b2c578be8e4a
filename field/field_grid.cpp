/*
 * Sizes the grid and its per-chunk written bits, and writes single cells with their mark.
 */
#include "field/field_grid.h"

FieldGrid field;

namespace {

std::int32_t round_up(std::int32_t value, std::int32_t multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

}  // namespace

// Width 400 gives stride 400, 25 chunks, rounded to 64 bits, one word a row; written_before_
// copies the size of written_now_, which is built first by declaration order.
FieldGrid::FieldGrid(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      stride_(round_up(width, kChunkCells)),
      words_per_row_(round_up(stride_ / kChunkCells, kWordBits) / kWordBits),
      cells_(static_cast<std::size_t>(stride_) * height),
      written_now_(static_cast<std::size_t>(words_per_row_) * height),
      written_before_(written_now_.size()) {}

void FieldGrid::set(std::int32_t i, std::int32_t j, float value) {
  row(j)[i] = value;
  mark_written(j, i, i);
}
