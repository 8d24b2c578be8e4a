/*
 * Checks that start_field turns broken or extreme settings into a bounded FieldConfig for the
 * field, while the settings globals keep the file's values, and that a few frames on the bounded
 * values finish. Each case changes one setting through settings_with and lists the config the
 * field should run on. The grid sides follow the screen divided by the bounded zoom, so the
 * built-in screen gives 400 x 300 at zoom 2 and 800 x 600 at zoom 1. Two further tests drive the
 * split and growth rules against the population bound and the charge limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "field/ball_list.h"
#include "field/falloff_table.h"
#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/metaball.h"
#include "field/radius_table.h"
#include "platform/random.h"
#include "render/animation.h"
#include "render/render_field.h"
#include "settings/settings.h"
#include "tests/field/test_settings.h"

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kFrames = 3;

// Runs a few frames of sixty metaballs; a hang or a crash fails the test.
void run_briefly() {
  // Seeding first makes every case draw the same population, so a failure repeats from run to run.
  platform::seed_random(7);
  create_initial_population();
  for (int frame = 0; frame < kFrames; ++frame) {
    update_all_balls();
    render_field_image();
  }
}

struct BoundCase {
  const char* name;
  SettingValues settings;
  FieldConfig expected;  // the values the field runs on
};

TEST(FieldBounds, SettingsThatWouldBreakTheRunAreBoundedForTheRunOnly) {
  const auto config = [](std::int32_t grid_w, std::int32_t grid_h, std::int32_t zoom_value,
                         std::int32_t min_color_value, float maxcharge_value) {
    FieldConfig c;
    c.grid_w = grid_w;
    c.grid_h = grid_h;
    c.zoom = zoom_value;
    c.min_color = min_color_value;
    c.maxnumber = 60;
    c.maxcharge = maxcharge_value;
    return c;
  };
  // Traced from the cases: zoom kIntMax leaves a 1 x 1 grid while zoom keeps kIntMax, and a side
  // never drops below 1. A huge width stops at kMaxGridSide. A charge limit below 0 or NaN becomes
  // 0, while 1e30 or infinity becomes kMaxChargeLimit.
  const BoundCase cases[] = {
      {"built-in", {}, config(400, 300, 2, 10, 60.0f)},
      {"zoom 0", settings_with([](auto& s) { s.zoom = 0; }), config(800, 600, 1, 10, 60.0f)},
      {"zoom -3", settings_with([](auto& s) { s.zoom = -3; }), config(800, 600, 1, 10, 60.0f)},
      {"zoom beyond the screen", settings_with([](auto& s) { s.zoom = kIntMax; }),
       config(1, 1, kIntMax, 10, 60.0f)},
      {"min_color 0", settings_with([](auto& s) { s.min_color = 0; }),
       config(400, 300, 2, 1, 60.0f)},
      {"min_color -5", settings_with([](auto& s) { s.min_color = -5; }),
       config(400, 300, 2, 1, 60.0f)},
      {"maxcharge -5", settings_with([](auto& s) { s.maxcharge = -5.0f; }),
       config(400, 300, 2, 10, 0.0f)},
      {"maxcharge not a number",
       settings_with([](auto& s) { s.maxcharge = std::numeric_limits<float>::quiet_NaN(); }),
       config(400, 300, 2, 10, 0.0f)},
      {"maxcharge 1e30", settings_with([](auto& s) { s.maxcharge = 1e30f; }),
       config(400, 300, 2, 10, kMaxChargeLimit)},
      {"maxcharge infinite", settings_with([](auto& s) { s.maxcharge = kInfinity; }),
       config(400, 300, 2, 10, kMaxChargeLimit)},
      {"no width", settings_with([](auto& s) { s.res_x = 0; }), config(1, 300, 2, 10, 60.0f)},
      {"negative height", settings_with([](auto& s) { s.res_y = -600; }),
       config(400, 1, 2, 10, 60.0f)},
      {"huge screen", settings_with([](auto& s) { s.res_x = kIntMax; }),
       config(kMaxGridSide, 300, 2, 10, 60.0f)},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    start_field(c.settings);
    EXPECT_EQ(field_config.grid_w, c.expected.grid_w);
    EXPECT_EQ(field_config.grid_h, c.expected.grid_h);
    EXPECT_EQ(field_config.zoom, c.expected.zoom);
    EXPECT_EQ(field_config.min_color, c.expected.min_color);
    EXPECT_EQ(field_config.maxcharge, c.expected.maxcharge);
    // The settings themselves keep what the file said.
    EXPECT_EQ(zoom, c.settings.zoom);
    EXPECT_EQ(min_color, c.settings.min_color);
    // Small tables: no reach beyond the grid is stored.
    EXPECT_EQ(radius_table.size(), static_cast<std::size_t>(c.expected.maxcharge * 2.0 + 1.0));
    // The falloff reach stays below each grid side, so even the 1 x 1 grid stores nothing past its
    // edge.
    EXPECT_LT(falloff.u_max(), field_config.grid_w);
    EXPECT_LT(falloff.v_max(), field_config.grid_h);
    run_briefly();
  }
}

TEST(FieldBounds, SplitsStopAtThePopulationBound) {
  // Every charge leaves the limit of 0 and splits, nothing dies (growth is negative): without
  // the bound one pass would never end.
  SettingValues settings;
  settings.may_die = 1;
  settings.maxnumber = kIntMax;
  settings.maxcharge = 0.0f;
  settings.growth = -1000.0f;
  start_field(settings);
  run_briefly();
  // The count stops at kMaxPopulation exactly, while the maxnumber global keeps the kIntMax that
  // was set.
  EXPECT_EQ(balls.Count(), kMaxPopulation);
  EXPECT_EQ(maxnumber, kIntMax);
}

TEST(FieldBounds, AChargeThatDriftedFarBeyondTheLimitReachesLikeTheStrongest) {
  // growth above maxcharge: a split can leave more than the limit, read as the last entry.
  SettingValues settings;
  settings.may_die = 1;
  settings.maxcharge = 5.0f;
  // A growth of 1e30 lets a split leave charges far past the limit of 5. The run must still read
  // them and keep the count within maxnumber.
  settings.growth = 1e30f;
  start_field(settings);
  run_briefly();
  EXPECT_LE(balls.Count(), settings.maxnumber);
}

}  // namespace
