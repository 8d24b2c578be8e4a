#include <benchmark/benchmark.h>

#include <cstdint>

#include "field/ball_list.h"
#include "field/build_field.h"
#include "field/metaball.h"
#include "platform/random.h"
#include "render/render_field.h"
#include "settings/settings.h"

namespace {

constexpr std::int32_t kSeed = 1234;
constexpr int kInitialBalls = 60;

// Built-in settings except the screen.
void use_screen(std::int32_t width, std::int32_t height, std::int32_t zoom_factor) {
  res_x = width;
  res_y = height;
  zoom = zoom_factor;
  min_color = 10;
  maxnumber = 60;
  may_die = 0;
  maxcharge = 60.0f;
  growth = 0.0f;
}

// One iteration is one frame: the update pass and the rendering into the pixel buffer, with
// the metaballs moving on from frame to frame.
void run_frames(benchmark::State& state, std::int32_t width, std::int32_t height,
                std::int32_t zoom_factor) {
  use_screen(width, height, zoom_factor);
  build_field();
  balls.Clear();
  platform::seed_random(kSeed);
  for (int n = 0; n < kInitialBalls; ++n) Metaball::New();
  for (auto _ : state) {
    update_all_balls();
    render_field_image();
  }
}

void frame_800x600_zoom2(benchmark::State& state) { run_frames(state, 800, 600, 2); }
void frame_3840x2160_zoom1(benchmark::State& state) { run_frames(state, 3840, 2160, 1); }

// The table and grid building of Metaball::init, without reading the file or printing it.
void init_3840x2160_zoom1(benchmark::State& state) {
  use_screen(3840, 2160, 1);
  for (auto _ : state) build_field();
}

}  // namespace

BENCHMARK(frame_800x600_zoom2)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_3840x2160_zoom1)->Unit(benchmark::kMicrosecond);
BENCHMARK(init_3840x2160_zoom1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
