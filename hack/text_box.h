#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pixels/image_view.h"

// Lines of text in the built-in bitmap font, white on opaque black, in a box of a fixed number
// of columns and rows: every text covers the same pixels, so a shorter one leaves nothing of
// a longer one behind.
class TextBox {
 public:
  // Each font pixel covers `scale` x `scale` pixels.
  TextBox(int columns, int rows, int scale);

  // Shows `lines` from the top; characters past the box, and those the font lacks, are blank.
  void show(std::span<const std::string> lines);

  pixels::ImageView image() const { return {pixels_.data(), width_, height_, width_}; }

 private:
  void write(const std::string& line, int row);

  int columns_;
  int rows_;
  int scale_;
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};
