#include "field/add_discs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "field/field_grid.h"
#include "field/radius_table.h"
#include "platform/cpu_features.h"
#include "platform/random.h"
#include "tests/field/reference_run.h"
#include "tests/field/test_settings.h"

namespace {

// Discs all over a grid and beyond its edges, a few at whole or tiny positions, whose runs
// split at the column of the metaball or have to be read cell by cell.
std::vector<Disc> awkward_discs(std::int32_t grid_w, std::int32_t grid_h, float maxcharge) {
  std::vector<Disc> discs;
  for (int n = 0; n < 40; ++n) {
    float x = static_cast<float>(platform::random_real(0.0, grid_w - 1));
    float y = static_cast<float>(platform::random_real(0.0, grid_h - 1));
    if (n % 5 == 1) x = std::trunc(x);
    if (n % 7 == 2) y = std::trunc(y);
    if (n % 11 == 3) x = n % 2 == 0 ? 3e-6f : 1e-30f;
    if (n % 13 == 4) y = 0.0f;
    const auto charge = static_cast<float>(platform::random_real(-maxcharge, maxcharge));
    discs.push_back({x, y, charge, radius_of(std::fabs(charge))});
  }
  return discs;
}

TEST(AddDiscs, EveryVariantMatchesThePlainReadingBitForBit) {
  const struct {
    const char* name;
    bool available;
    AddDiscs add;
  } variants[] = {
      {"portable", true, add_discs_portable},
      {"AVX2", platform::cpu_has_avx2_fma(), add_discs_avx2},
      {"AVX-512", platform::cpu_has_avx512(), add_discs_avx512},
  };
  const SettingValues cases[] = {
      {},
      settings_with([](auto& s) {
        s.res_x = 150;
        s.res_y = 90;
      }),
      settings_with([](auto& s) {
        s.res_x = 1000;
        s.res_y = 37;
        s.zoom = 1;
        s.min_color = 2;
      }),
  };
  for (const SettingValues& settings : cases) {
    for (const auto& variant : variants) {
      if (!variant.available) continue;
      SCOPED_TRACE(testing::Message() << variant.name << ", " << settings.res_x << " x "
                                      << settings.res_y << " / " << settings.zoom);
      start_field(settings);
      platform::seed_random(5);
      const std::vector<Disc> discs = awkward_discs(field.width(), field.height(), 60.0f);
      ReferenceRun reference(settings);
      for (const Disc& disc : discs) {
        ReferenceBall ball;
        ball.x = disc.x;
        ball.y = disc.y;
        ball.charge = disc.charge;
        ball.abs_charge = std::fabs(disc.charge);
        reference.contribute(ball);
      }
      variant.add(discs.data(), discs.size());
      for (std::int32_t j = 0; j < field.height(); ++j)
        for (std::int32_t i = 0; i < field.width(); ++i)
          ASSERT_EQ(field.at(i, j), reference.cell(i, j)) << "(" << i << ", " << j << ")";
    }
  }
}

}  // namespace
