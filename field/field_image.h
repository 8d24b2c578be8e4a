#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pixels/image_view.h"
#include "pixels/zeroed_array.h"

// The rendered grid: one 0xAARRGGBB pixel per cell, row by row, all 0 (transparent black)
// until the first frame. Rows are `pitch` pixels apart, the field's own stride, so cell and
// pixel of a chunk sit at the same offset; the display takes the buffer as it is.
class FieldImage {
 public:
  FieldImage() = default;
  FieldImage(std::int32_t width, std::int32_t height, std::int32_t pitch);

  std::uint32_t* row(std::int32_t y) {
    return pixels_.data() + static_cast<std::size_t>(y) * pitch_;
  }
  std::uint32_t pixel(std::int32_t x, std::int32_t y) const {
    return pixels_.data()[static_cast<std::size_t>(y) * pitch_ + x];
  }
  pixels::ImageView view() const {
    return {pixels_.data(), width_, height_, pitch_, changed_rows_.data()};
  }

  // The rendering notes the rows that it may have changed, for the drawing to redraw only those.
  void clear_row_changes() { std::fill(changed_rows_.begin(), changed_rows_.end(), 0); }
  void mark_row_changed(std::int32_t y) { changed_rows_[static_cast<std::size_t>(y)] = 1; }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t pitch_ = 0;
  pixels::ZeroedArray<std::uint32_t> pixels_;
  std::vector<std::uint8_t> changed_rows_;
};

extern FieldImage field_image;
