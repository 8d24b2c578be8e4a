#include <benchmark/benchmark.h>

#include <cstdint>

#include "field/build_field.h"
#include "field/metaball.h"
#include "platform/random.h"
#include "render/animation.h"
#include "render/render_field.h"
#include "settings/settings.h"

namespace {

constexpr std::int32_t kSeed = 1234;

// Built-in settings except the screen.
FieldConfig screen(std::int32_t width, std::int32_t height, std::int32_t zoom_factor) {
  SettingValues settings;
  settings.res_x = width;
  settings.res_y = height;
  settings.zoom = zoom_factor;
  return bounded_field_config(settings);
}

// One iteration is one frame without the display: the update pass and the rendering into the
// pixel buffer, with the metaballs moving on from frame to frame.
void run_frames(benchmark::State& state, std::int32_t width, std::int32_t height,
                std::int32_t zoom_factor) {
  platform::seed_random(kSeed);
  start_animation(screen(width, height, zoom_factor));
  for (auto _ : state) {
    update_all_balls();
    render_field_image();
  }
}

void frame_800x600_zoom2(benchmark::State& state) { run_frames(state, 800, 600, 2); }
void frame_3840x2160_zoom1(benchmark::State& state) { run_frames(state, 3840, 2160, 1); }

// The table and grid building of Metaball::init, without reading the file or printing it.
void init_3840x2160_zoom1(benchmark::State& state) {
  const FieldConfig config = screen(3840, 2160, 1);
  for (auto _ : state) build_field(config);
}

}  // namespace

BENCHMARK(frame_800x600_zoom2)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_3840x2160_zoom1)->Unit(benchmark::kMicrosecond);
BENCHMARK(init_3840x2160_zoom1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
