/*
 * Checks the field's lookup tables and the grid that start_field builds. The radius table is
 * compared with worked values and with the reference search for several min_color values. The
 * radius lookup is checked for whole-charge indexing and for falling back to the last entry. The
 * falloff table is checked by point and by row form, and the grid for its built-in size and
 * truncation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "field/falloff_table.h"
#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/radius_table.h"
#include "tests/field/reference_run.h"
#include "tests/field/test_settings.h"

namespace {

struct RadiusCase {
  float maxcharge;
  std::int32_t min_color;
  std::size_t entries;
  std::map<std::size_t, std::int32_t> expected;  // index -> radius
};

TEST(RadiusTable, HoldsTheReachOfEveryHalfCharge) {
  // The table holds trunc(2·maxcharge + 1) entries, so 0.75 gives 2, 60.3 gives 121 and 60.7 gives
  // 122. For 60 and min_color 10, entry 2 is 10 because 1000 ≥ 10·10² and 1000 < 10·11².
  const RadiusCase cases[] = {
      {60.0f, 10, 121, {{0, 0}, {1, 7}, {2, 10}, {3, 12}, {4, 14}, {20, 31}, {74, 60}, {120, 77}}},
      {60.0f, 255, 121, {{120, 15}}},
      {60.0f, 1, 121, {{120, 244}}},
      {0.0f, 10, 1, {{0, 0}}},
      {0.75f, 10, 2, {{0, 0}, {1, 7}}},
      {60.3f, 10, 121, {{120, 77}}},
      {60.7f, 10, 122, {{121, 77}}},
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "maxcharge " << c.maxcharge << " min_color " << c.min_color);
    const std::vector<std::int32_t> table = make_radius_table(c.maxcharge, c.min_color);
    ASSERT_EQ(table.size(), c.entries);
    // Only the listed indices are checked; the other entries are left to the search comparison
    // below.
    for (const auto& [index, radius] : c.expected) EXPECT_EQ(table[index], radius) << index;
  }
}

TEST(RadiusTable, MatchesTheSearchOneStepAtATime) {
  for (const std::int32_t min_color : {1, 3, 7, 10, 99, 255}) {
    SCOPED_TRACE(min_color);
    EXPECT_EQ(make_radius_table(60.0f, min_color), reference_radius_table(60.0f, min_color));
  }
}

TEST(RadiusTable, LookupUsesTheWholeChargeAndTheLastEntryBeyondTheTable) {
  // Built-in settings: 121 entries whose last is 77, as the first radius case shows.
  start_field();
  const struct {
    float abs_charge;
    std::int32_t radius;
  } cases[] = {
      {0.0f, 0},
      {1.0f, 10},
      {37.9f, 60},  // entry 74, the whole part
      {60.0f, 77},
      {60.9f, 77},
      {61.0f, 77},  // beyond: the last entry
      {1e30f, 77},
      {std::numeric_limits<float>::infinity(), 77},
      {std::numeric_limits<float>::quiet_NaN(), 77},
  };
  for (const auto& c : cases) EXPECT_EQ(radius_of(c.abs_charge), c.radius) << c.abs_charge;
}

TEST(Falloff, WeighsByTheInverseSquaredDistance) {
  start_field();
  const struct {
    std::int32_t u;
    std::int32_t v;
    float weight;
  } cases[] = {
      {0, 0, 1.0f},
      {1, 0, 1.0f},
      {0, 1, 1.0f},
      {1, 1, 0.5f},
      {2, 1, 0.2f},
      {3, 4, 0.04f},
      {77, 77, static_cast<float>(1.0 / (2.0 * 77 * 77))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(falloff.at(c.u, c.v), c.weight) << c.u << ", " << c.v;
    // The row form holds the same weight one slot further along, at u + 1.
    EXPECT_EQ(falloff.run_row(c.v)[c.u + 1], c.weight) << c.u << ", " << c.v;
  }
}

TEST(BuildField, BuiltInSettingsGiveAnEmptyGridOf400By300) {
  start_field();
  EXPECT_EQ(field.width(), 400);
  EXPECT_EQ(field.height(), 300);
  EXPECT_EQ(radius_table.size(), 121u);
  for (std::int32_t j = 0; j < field.height(); ++j)
    for (std::int32_t i = 0; i < field.width(); ++i) ASSERT_EQ(field.at(i, j), 0.0f);
}

TEST(BuildField, GridSizeTruncates) {
  SettingValues settings;
  settings.res_x = 801;
  settings.res_y = 599;
  start_field(settings);
  // With the built-in zoom, 801 and 599 give 400 and 299, so a partial cell is dropped.
  EXPECT_EQ(field_config.grid_w, 400);
  EXPECT_EQ(field_config.grid_h, 299);
}

}  // namespace
