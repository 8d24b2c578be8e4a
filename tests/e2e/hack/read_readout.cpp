// read_readout SCALE: reads the frame-rate readout from a plain PBM picture of its box on
// standard input, as a person reads it, and prints its lines. A glyph that matches none of
// the font's prints as '?'.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "hack/bitmap_font.h"

namespace {

// The box's layout in font pixels, as the readout draws it.
constexpr int kMargin = 2;
constexpr int kCharacterGap = 1;
constexpr int kLineGap = 2;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<char> lit;
  bool at(int x, int y) const {
    return x < width && y < height && lit[static_cast<std::size_t>(y) * width + x];
  }
};

bool read_pbm(std::istream& in, Picture& picture) {
  std::string magic;
  if (!(in >> magic) || magic != "P1" || !(in >> picture.width >> picture.height)) return false;
  char c;
  while (static_cast<int>(picture.lit.size()) < picture.width * picture.height && in >> c)
    // PBM writes white as 0: the readout's ink.
    if (c == '0' || c == '1') picture.lit.push_back(c == '0');
  return static_cast<int>(picture.lit.size()) == picture.width * picture.height;
}

// The character whose glyph the cell at (left, top) shows: ' ' for a blank cell.
char read_glyph(const Picture& picture, int left, int top, int scale) {
  const auto shows = [&](const char* const* rows) {
    for (int y = 0; y < kGlyphHeight; ++y)
      for (int x = 0; x < kGlyphWidth; ++x) {
        // The middle of each font pixel, clear of the edges that scaling may blur.
        const bool lit = picture.at(left + x * scale + scale / 2, top + y * scale + scale / 2);
        if (lit != (rows != nullptr && rows[y][x] == '#')) return false;
      }
    return true;
  };
  if (shows(nullptr)) return ' ';
  for (char character = '!'; character <= '~'; ++character)
    if (const char* const* rows = glyph_rows(character); rows && shows(rows)) return character;
  return '?';
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc == 2 ? std::atoi(argv[1]) : 0;
  Picture picture;
  if (scale < 1 || !read_pbm(std::cin, picture)) {
    std::fprintf(stderr, "usage: read_readout SCALE < BOX.pbm (plain PBM)\n");
    return 2;
  }
  const int line_height = (kGlyphHeight + kLineGap) * scale;
  const int column_width = (kGlyphWidth + kCharacterGap) * scale;
  for (int top = kMargin * scale; top + kGlyphHeight * scale <= picture.height; top += line_height) {
    std::string line;
    for (int left = kMargin * scale; left + kGlyphWidth * scale <= picture.width;
         left += column_width)
      line += read_glyph(picture, left, top, scale);
    std::printf("%s\n", line.substr(0, line.find_last_not_of(' ') + 1).c_str());
  }
  return 0;
}
