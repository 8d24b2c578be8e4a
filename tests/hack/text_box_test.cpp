#include "hack/text_box.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hack/bitmap_font.h"

namespace {

std::vector<std::uint32_t> pixels_of(const TextBox& box) {
  const pixels::ImageView view = box.image();
  return {view.pixels, view.pixels + static_cast<std::ptrdiff_t>(view.pitch) * view.height};
}

// Every character the frame-rate readout writes has a glyph of its own with some ink.
TEST(BitmapFont, HasEveryCharacterOfTheReadout) {
  std::set<std::string> seen;
  for (char character : std::string("FPS:Load0123456789.%")) {
    const char* const* rows = glyph_rows(character);
    ASSERT_NE(rows, nullptr) << character;
    std::string bitmap;
    for (int row = 0; row < kGlyphHeight; ++row) bitmap += rows[row];
    EXPECT_NE(bitmap.find('#'), std::string::npos) << character;
    EXPECT_TRUE(seen.insert(bitmap).second) << character << " looks like another glyph";
  }
  EXPECT_EQ(glyph_rows('?'), nullptr);
}

// The box keeps its size, and a text leaves exactly what it would leave in a fresh box: a
// shorter text nothing of a longer one, a longer one nothing past the last column.
TEST(TextBox, ShowsEachTextAsAFreshBoxWould) {
  const std::vector<std::string> short_text{"FPS: 9.5", "Load: 1%"};
  TextBox fresh(6, 2, 2);
  fresh.show(short_text);
  TextBox reused(6, 2, 2);
  reused.show(std::vector<std::string>{"FPS: 120.0", "Load: 100.0%", "third line"});
  reused.show(short_text);
  EXPECT_EQ(reused.image().width, fresh.image().width);
  EXPECT_EQ(reused.image().height, fresh.image().height);
  EXPECT_EQ(pixels_of(reused), pixels_of(fresh));

  TextBox cut(6, 2, 2);
  cut.show(std::vector<std::string>{"FPS: 9", "Load: "});
  EXPECT_EQ(pixels_of(cut), pixels_of(fresh));
}

}  // namespace
