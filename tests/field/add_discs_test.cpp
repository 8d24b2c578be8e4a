#include "field/add_discs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "field/field_grid.h"
#include "field/radius_table.h"
#include "platform/random.h"
#include "tests/field/reference_run.h"
#include "tests/field/test_settings.h"
#include "tests/support/form_tables.h"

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

// What the band hook saw: the bands in the order announced, and whether every announced band
// already held its final sums.
struct BandLog {
  const ReferenceRun* reference = nullptr;
  std::vector<std::pair<std::int32_t, std::int32_t>> bands;
  bool all_final = true;
};
BandLog band_log;

void note_band(std::int32_t first_row, std::int32_t last_row) {
  band_log.bands.emplace_back(first_row, last_row);
  for (std::int32_t j = first_row; j <= last_row; ++j)
    for (std::int32_t i = 0; i < field.width(); ++i)
      band_log.all_final &= field.at(i, j) == band_log.reference->cell(i, j);
}

// The bands cover the grid's rows once each, top to bottom.
bool bands_cover_rows_in_order(const BandLog& log, std::int32_t height) {
  std::int32_t next = 0;
  for (const auto& [first, last] : log.bands) {
    if (first != next || last < first) return false;
    next = last + 1;
  }
  return next == height;
}

class AddDiscs : public testing::TestWithParam<pixels::FormTable<DiscForms>> {};

// Every form, the portable one too, against the reference reading.
TEST_P(AddDiscs, FormMatchesThePlainReadingBitForBit) {
  const ::AddDiscs add = GetParam().forms->add_discs;
  SKIP_UNLESS_PROVEN(add, ::AddDiscs{});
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
    SCOPED_TRACE(testing::Message()
                 << settings.res_x << " x " << settings.res_y << " / " << settings.zoom);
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
    band_log = BandLog{};
    band_log.reference = &reference;
    add(discs.data(), discs.size(), note_band);
    for (std::int32_t j = 0; j < field.height(); ++j)
      for (std::int32_t i = 0; i < field.width(); ++i)
        ASSERT_EQ(field.at(i, j), reference.cell(i, j)) << "(" << i << ", " << j << ")";
    EXPECT_TRUE(bands_cover_rows_in_order(band_log, field.height()));
    EXPECT_TRUE(band_log.all_final) << "a band was announced before its sums were complete";
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, AddDiscs, form_tables::each_of(built_disc_forms()),
                         form_tables::Named());

}  // namespace
