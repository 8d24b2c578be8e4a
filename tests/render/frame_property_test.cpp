/*
 * Runs the fast animation and the plain ReferenceRun side by side and checks, frame by frame, that
 * they hold the same number of balls and bit-identical cells and pixels. The fast run renders
 * either after its update pass or band by band, and each settings case runs both ways. Both runs
 * draw from the one random generator, so each is seeded the same at construction and before each
 * frame. A mismatch stops the case at the first cell where the runs part.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "field/ball_list.h"
#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/field_image.h"
#include "field/metaball.h"
#include "platform/random.h"
#include "render/animation.h"
#include "render/render_field.h"
#include "tests/field/reference_run.h"
#include "tests/field/test_settings.h"

namespace {

constexpr std::int32_t kSeed = 2024;
constexpr int kInitialBalls = 60;

// One frame as cells (before the rendering; none where the rendering follows each band at once)
// and pixels, both column by column.
struct Frame {
  // Values are stored column by column, so cell (i, j) sits at index i * grid_h + j.
  std::vector<float> cells;
  std::vector<std::uint32_t> pixels;
  std::size_t balls = 0;
};

// Empty when both frames hold the same bits, else where they first part.
std::string difference(const Frame& fast, const Frame& plain, std::int32_t grid_h) {
  if (fast.balls != plain.balls)
    return std::to_string(fast.balls) + " balls vs " + std::to_string(plain.balls);
  // Cells compare by their bits, so 0.0 and -0.0 count as different, and a fast frame without
  // cells is judged on pixels alone. Index k maps back to column k / grid_h and row k % grid_h:
  // with grid_h 45, k = 100 is cell (2, 10).
  for (std::size_t k = 0; k < fast.pixels.size(); ++k) {
    const bool cells_agree =
        fast.cells.empty() || std::memcmp(&fast.cells[k], &plain.cells[k], sizeof(float)) == 0;
    if (cells_agree && fast.pixels[k] == plain.pixels[k]) continue;
    const std::string cells = fast.cells.empty() ? ""
                                                 : std::to_string(fast.cells[k]) + " vs " +
                                                       std::to_string(plain.cells[k]) + ", ";
    return "cell (" + std::to_string(k / grid_h) + ", " + std::to_string(k % grid_h) +
           "): " + cells + "pixel " + std::to_string(fast.pixels[k]) + " vs " +
           std::to_string(plain.pixels[k]);
  }
  return "";
}

// The update pass and the rendering one after the other, or the rendering folded into the pass
// as the animation runs it.
enum class Rendering { kAfterThePass, kBandByBand };

class FastRun {
 public:
  FastRun(const SettingValues& settings, Rendering rendering) : rendering_(rendering) {
    // The same seed as PlainRun's constructor, so both runs start from the same random draws.
    platform::seed_random(kSeed);
    start_animation(bounded_field_config(settings));
  }
  Frame next() {
    Frame frame;
    if (rendering_ == Rendering::kBandByBand) {
      update_and_render_band_by_band();
    } else {
      update_all_balls();
      // Cells are read after the update and before render_field_image, matching the plain run,
      // which reads them before its render.
      for (std::int32_t i = 0; i < field_config.grid_w; ++i)
        for (std::int32_t j = 0; j < field_config.grid_h; ++j)
          frame.cells.push_back(field.at(i, j));
      render_field_image();
    }
    frame.balls = static_cast<std::size_t>(balls.Count());
    for (std::int32_t i = 0; i < field_config.grid_w; ++i)
      for (std::int32_t j = 0; j < field_config.grid_h; ++j)
        frame.pixels.push_back(field_image.pixel(i, j));
    return frame;
  }

 private:
  Rendering rendering_;
};

class PlainRun {
 public:
  explicit PlainRun(const SettingValues& settings) : run_(settings) {
    platform::seed_random(kSeed);
    for (int n = 0; n < kInitialBalls; ++n) run_.add_ball();
  }
  Frame next() {
    Frame frame;
    run_.update_pass();
    frame.balls = run_.ball_count();
    for (std::int32_t i = 0; i < run_.grid_w(); ++i)
      for (std::int32_t j = 0; j < run_.grid_h(); ++j) frame.cells.push_back(run_.cell(i, j));
    run_.render();
    for (std::int32_t i = 0; i < run_.grid_w(); ++i)
      for (std::int32_t j = 0; j < run_.grid_h(); ++j) frame.pixels.push_back(run_.pixel(i, j));
    return frame;
  }

 private:
  ReferenceRun run_;
};

struct PropertyCase {
  const char* name;
  SettingValues settings;
  int frames;
  bool population_changes;  // the case really splits and kills
};

TEST(FrameProperty, FastFramesMatchThePlainCellByCellReading) {
  const PropertyCase cases[] = {
      {"built-in", {}, 60, false},
      {"small odd grid, discs wider than it", settings_with([](auto& s) {
         s.res_x = 150;
         s.res_y = 90;
       }),
       300, false},
      {"splits and deaths", settings_with([](auto& s) {
         s.res_x = 300;
         s.res_y = 200;
         s.may_die = 1;
         s.maxcharge = 20.0f;
         s.maxnumber = 90;
         s.growth = 3.0f;
       }),
       300, true},
      {"growth beyond the limit", settings_with([](auto& s) {
         s.res_x = 200;
         s.res_y = 160;
         s.may_die = 1;
         s.maxcharge = 5.0f;
         s.maxnumber = 80;
         s.growth = 12.0f;
       }),
       200, true},
      {"runs wider than a word of chunks", settings_with([](auto& s) {
         s.res_x = 2600;
         s.res_y = 24;
         s.zoom = 1;
         s.min_color = 1;
         s.maxcharge = 1000.0f;
       }),
       20, false},
      {"wide reach, zoom 1", settings_with([](auto& s) {
         s.res_x = 333;
         s.res_y = 77;
         s.zoom = 1;
         s.min_color = 1;
         s.growth = 0.5f;
       }),
       100, false},
  };
  for (const PropertyCase& c : cases) {
    for (const Rendering rendering : {Rendering::kAfterThePass, Rendering::kBandByBand}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (rendering == Rendering::kBandByBand ? ", band by band" : ""));
      // Fresh runs for each rendering, so the two renderings start from the same state.
      FastRun fast(c.settings, rendering);
      PlainRun plain(c.settings);
      // Rows per column of the grid: res_y divided by the zoom, for example 77 / 1 = 77 in the
      // wide-reach case.
      const std::int32_t grid_h = c.settings.res_y / c.settings.zoom;
      bool population_changed = false;
      for (int n = 0; n < c.frames; ++n) {
        // Both runs draw from the one generator: each frame starts both from the same seed.
        platform::seed_random(kSeed + n);
        const Frame a = fast.next();
        platform::seed_random(kSeed + n);
        const std::string parted = difference(a, plain.next(), grid_h);
        ASSERT_EQ(parted, "") << "frame " << n;
        // Any frame whose fast ball count differs from kInitialBalls counts as a change in
        // population.
        population_changed |= a.balls != kInitialBalls;
      }
      // Cases marked false must keep kInitialBalls in every frame. Cases marked true must change
      // the count at least once, so those settings really split and kill balls.
      EXPECT_EQ(population_changed, c.population_changes);
    }
  }
}

}  // namespace
