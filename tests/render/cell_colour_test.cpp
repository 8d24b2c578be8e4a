/*
 * Checks how field cells become pixels. Metaball::draw colours each cell, zeroes it, marks the
 * image rows that may have changed and hands the width, height and scale to the fake display.
 * Every built colouring form must give colour_cells_portable's pixels and zeroed cells bit for
 * bit. The kColours table drives both the drawing tests and the form comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/field_image.h"
#include "field/metaball.h"
#include "render/colour_cells.h"
#include "tests/field/test_settings.h"
#include "tests/support/fake_platform.h"
#include "tests/support/form_tables.h"

namespace {

struct ColourCase {
  float value;
  std::uint32_t pixel;
};

// Intensity is |value| * 1000 truncated and capped at 255, red for positive values and green for
// negative ones, with alpha 0xFF, and an intensity of 0 gives pixel 0. For example 0.1 gives 100 =
// 0x64, so 0xFF640000; -0.0009 gives 0.9, truncated to 0; 0.256 gives 256, capped to 0xFF.
const ColourCase kColours[] = {
    {0.0f, 0},
    {0.0005f, 0},
    {-0.0009f, 0},
    {0.001f, 0xFF010000},
    {0.1f, 0xFF640000},
    {0.2559f, 0xFFFF0000},
    {0.256f, 0xFFFF0000},
    {1e30f, 0xFFFF0000},
    {-0.001f, 0xFF000100},
    {-0.1f, 0xFF006400},
    {-3.0f, 0xFF00FF00},
};

// A 3 x 3 grid: 6 x 6 pixels at zoom 2.
SettingValues three_by_three() {
  SettingValues settings;
  settings.res_x = 6;
  settings.res_y = 6;
  return settings;
}

TEST(Draw, ColoursEveryCellAndHandsTheImageToTheDisplay) {
  start_field(three_by_three());
  for (const ColourCase& c : kColours) {
    field.set(1, 2, c.value);
    // Taken before the draw, so the check below needs exactly one new hand-off per draw.
    const int calls = fake_platform::last_drawn_image().calls;
    Metaball::draw();
    const auto& drawn = fake_platform::last_drawn_image();
    ASSERT_EQ(drawn.calls, calls + 1);
    EXPECT_EQ(drawn.width, 3);
    EXPECT_EQ(drawn.height, 3);
    EXPECT_EQ(drawn.scale, 2);
    // Only pixel (1, 2), at index 2 * 3 + 1 = 7, takes the case's colour; the rest stay 0.
    for (std::int32_t y = 0; y < 3; ++y)
      for (std::int32_t x = 0; x < 3; ++x)
        EXPECT_EQ(drawn.pixels[y * 3 + x], x == 1 && y == 2 ? c.pixel : 0u)
            << c.value << " at (" << x << ", " << y << ")";
    EXPECT_EQ(field.at(1, 2), 0.0f) << c.value;
  }
}

TEST(Draw, AFrameWithoutContributionsClearsLastFramesPixels) {
  start_field();
  // Every seventh cell along a diagonal, rows wrapped at 300. The second draw sees only the cells
  // the first draw zeroed, so it must clear every pixel the first one lit.
  for (std::int32_t i = 0; i < 400; i += 7) field.set(i, i % 300, 0.5f);
  Metaball::draw();
  Metaball::draw();
  for (std::int32_t y = 0; y < 300; ++y)
    for (std::int32_t x = 0; x < 400; ++x) ASSERT_EQ(field_image.pixel(x, y), 0u);
}

// The image tells the drawing which rows may have changed: the row of a cell that lights up, the
// same row when it goes dark again, then none.
TEST(Draw, TheImageNamesTheRowsThatMayHaveChanged) {
  start_field(three_by_three());
  const auto changed_rows = [] {
    const pixels::ImageView view = field_image.view();
    return std::vector<std::uint8_t>(view.changed_rows, view.changed_rows + view.height);
  };
  field.set(1, 2, 0.5f);
  Metaball::draw();
  EXPECT_EQ(changed_rows(), (std::vector<std::uint8_t>{0, 0, 1}));
  // The previous draw zeroed the cell, so row 2 goes dark and is marked again; the third draw
  // changes nothing and marks no row.
  Metaball::draw();
  EXPECT_EQ(changed_rows(), (std::vector<std::uint8_t>{0, 0, 1}));
  Metaball::draw();
  EXPECT_EQ(changed_rows(), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(Draw, UsesTheBoundedZoomAndTheWholeCellsOfTheScreen) {
  // Width is res_x divided by the zoom, rounded down to whole cells: 801 / 2 = 400 and 640 / 3 =
  // 213. A zoom of 0 is raised to 1.
  const struct {
    std::int32_t res_x;
    std::int32_t zoom;
    std::int32_t width;
    std::int32_t scale;
  } cases[] = {{801, 2, 400, 2}, {640, 3, 213, 3}, {640, 0, 640, 1}};
  for (const auto& c : cases) {
    SettingValues settings;
    settings.res_x = c.res_x;
    settings.zoom = c.zoom;
    start_field(settings);
    Metaball::draw();
    EXPECT_EQ(fake_platform::last_drawn_image().width, c.width) << c.res_x << " / " << c.zoom;
    EXPECT_EQ(fake_platform::last_drawn_image().scale, c.scale) << c.res_x << " / " << c.zoom;
  }
}

class ColourCells : public testing::TestWithParam<pixels::FormTable<ColouringForms>> {
 protected:
  // The first `count` values through the table's form give the plain rule's pixels, and zero
  // their cells.
  void expect_form_matches_plain(const std::vector<float>& values, std::size_t count) {
    const ::ColourCells colour = GetParam().forms->colour_cells;
    std::vector<float> plain_cells(values.begin(), values.begin() + count);
    std::vector<float> vector_cells = plain_cells;
    // Both outputs start at 1, so a pixel the form leaves unwritten does not pass as a written 0.
    std::vector<std::uint32_t> plain(count, 1);
    std::vector<std::uint32_t> vector(count, 1);
    colour_cells_portable(plain_cells.data(), plain.data(), static_cast<std::int32_t>(count));
    colour(vector_cells.data(), vector.data(), static_cast<std::int32_t>(count));
    EXPECT_EQ(vector, plain) << count;
    EXPECT_EQ(vector_cells, std::vector<float>(count, 0.0f)) << count;
  }
};

TEST_P(ColourCells, FormMatchesThePlainRule) {
  SKIP_UNLESS_PROVEN(GetParam().forms->colour_cells, colour_cells_portable);
  std::vector<float> values;
  for (const ColourCase& c : kColours) values.push_back(c.value);
  // Negative zero, a subnormal, both infinities, a NaN, a value just below 0.256 and -0.2559.
  const float awkward[] = {-0.0f,
                           1e-40f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(),
                           0.25599998f,
                           -0.2559f};
  values.insert(values.end(), std::begin(awkward), std::end(awkward));
  values.insert(values.end(), values.begin(), values.end());  // longer than one wide register
  // Every length from 0 up, so tails shorter than a register are checked too.
  for (std::size_t count = 0; count <= values.size(); ++count)
    expect_form_matches_plain(values, count);
}

// Where |v| * 1000 lies just below a whole number, a product rounded to float would reach it.
TEST_P(ColourCells, FormMatchesThePlainRuleBesideEveryWholeIntensity) {
  SKIP_UNLESS_PROVEN(GetParam().forms->colour_cells, colour_cells_portable);
  constexpr int kSteps = 4;  // floats either side of each boundary
  std::vector<float> values;
  for (int intensity = 1; intensity <= 256; ++intensity) {
    float value = static_cast<float>(intensity) / 1000.0f;
    // Four floats below intensity / 1000, then nine steps up through it. For intensity 1 that is
    // the four floats below 0.001f, 0.001f itself and the four above, each also negated; 256
    // intensities give 4608 values in all.
    for (int step = 0; step < kSteps; ++step) value = std::nextafter(value, 0.0f);
    for (int step = 0; step <= 2 * kSteps; ++step) {
      values.push_back(value);
      values.push_back(-value);
      value = std::nextafter(value, 1.0f);
    }
  }
  expect_form_matches_plain(values, values.size());
}

// One instance for each colouring form that built_colourings gives.
INSTANTIATE_TEST_SUITE_P(Forms, ColourCells, form_tables::each_of(built_colourings()),
                         form_tables::Named());

}  // namespace
