/*
 * Renders up to rows by columns characters of the bitmap font as white on opaque black, each font
 * pixel drawn as a scale-by-scale square.
 */
#include "hack/text_box.h"

#include <algorithm>

#include "hack/bitmap_font.h"

namespace {

constexpr std::uint32_t kInk = 0xFFFFFFFFu;
constexpr std::uint32_t kPaper = 0xFF000000u;
// In font pixels: around the text, between characters, between lines.
constexpr int kMargin = 2;
constexpr int kCharacterGap = 1;
constexpr int kLineGap = 2;

}  // namespace

// With 12 columns, 2 rows and scale 1 the box is 4 + 72 - 1 = 75 pixels wide and 4 + 18 - 2 = 20
// high.
TextBox::TextBox(int columns, int rows, int scale)
    : columns_(columns),
      rows_(rows),
      scale_(scale),
      width_(scale * (2 * kMargin + columns * (kGlyphWidth + kCharacterGap) - kCharacterGap)),
      height_(scale * (2 * kMargin + rows * (kGlyphHeight + kLineGap) - kLineGap)),
      pixels_(static_cast<std::size_t>(width_) * height_, kPaper) {}

void TextBox::show(std::span<const std::string> lines) {
  // Repainting the paper first keeps shorter new text from leaving old glyphs behind.
  std::fill(pixels_.begin(), pixels_.end(), kPaper);
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) write(lines[row], row);
}

void TextBox::write(const std::string& line, int row) {
  if (row >= rows_) return;
  const int top = scale_ * (kMargin + row * (kGlyphHeight + kLineGap));
  const int shown = std::min(static_cast<int>(line.size()), columns_);
  for (int column = 0; column < shown; ++column) {
    const char* const* rows = glyph_rows(line[column]);
    // A character the font lacks leaves its cell blank but still takes its place.
    if (!rows) continue;
    const int left = scale_ * (kMargin + column * (kGlyphWidth + kCharacterGap));
    for (int y = 0; y < kGlyphHeight * scale_; ++y)
      for (int x = 0; x < kGlyphWidth * scale_; ++x)
        if (rows[y / scale_][x / scale_] == '#')
          pixels_[static_cast<std::size_t>(top + y) * width_ + left + x] = kInk;
  }
}
