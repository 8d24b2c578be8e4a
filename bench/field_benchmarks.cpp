#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/frame_timing.h"
#include "bench/screen_config.h"
#include "field/build_field.h"
#include "field/metaball.h"
#include "platform/random.h"
#include "render/animation.h"
#include "render/render_field.h"

namespace {

// One iteration is one frame without the display: the update pass and the rendering into the
// pixel buffer, with the metaballs moving on from frame to frame.
void run_frames(benchmark::State& state, std::int32_t width, std::int32_t height,
                std::int32_t zoom_factor, bool cold) {
  platform::seed_random(kBenchSeed);
  start_animation(screen_config(width, height, zoom_factor));
  time_frames(
      state, cold, [] {}, [] { update_and_render_field(); });
}

void frame_800x600_zoom2(benchmark::State& state) { run_frames(state, 800, 600, 2, false); }
void frame_800x600_zoom2_cold(benchmark::State& state) { run_frames(state, 800, 600, 2, true); }
void frame_3840x2160_zoom1(benchmark::State& state) { run_frames(state, 3840, 2160, 1, false); }

// The table and grid building of Metaball::init, without reading the file or printing it.
void init_3840x2160_zoom1(benchmark::State& state) {
  const FieldConfig config = screen_config(3840, 2160, 1);
  for (auto _ : state) build_field(config);
}

}  // namespace

BENCHMARK(frame_800x600_zoom2)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(frame_800x600_zoom2_cold)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(kColdFrames);
BENCHMARK(frame_3840x2160_zoom1)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(init_3840x2160_zoom1)->Unit(benchmark::kMillisecond);
