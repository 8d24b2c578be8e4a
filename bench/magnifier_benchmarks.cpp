#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/frame_timing.h"
#include "bench/screen_config.h"
#include "field/field_image.h"
#include "field/metaball.h"
#include "platform/common/back_buffer.h"
#include "platform/random.h"
#include "render/animation.h"
#include "render/render_field.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kZoom = 2;

// The CPU renderers' drawing of one frame: the back buffer cleared and the 400 x 300 field
// image magnified into an 800 x 600 window, as a real run makes them. The animation moves on
// between frames, untimed, so every frame draws a new picture.
void magnify_frames(benchmark::State& state, bool cold) {
  platform::seed_random(kBenchSeed);
  start_animation(screen_config(kWidth, kHeight, kZoom));
  std::vector<std::uint32_t> window(static_cast<std::size_t>(kWidth) * kHeight);
  platform::BackBuffer back;
  back.attach({window.data(), kWidth, kHeight, kWidth},
              platform::fit_frame(kWidth, kHeight, kWidth, kHeight));
  time_frames(
      state, cold, [] { update_and_render_field(); },
      [&] {
        back.clear();
        back.draw(field_image.view(), kZoom);
        back.settle();
        back.forget_changes();
      });
}

void magnifier_800x600_from_400x300(benchmark::State& state) { magnify_frames(state, false); }
void magnifier_800x600_from_400x300_cold(benchmark::State& state) { magnify_frames(state, true); }

}  // namespace

BENCHMARK(magnifier_800x600_from_400x300)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(magnifier_800x600_from_400x300_cold)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(kColdFrames);
