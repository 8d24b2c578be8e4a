#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/frame_timing.h"
#include "bench/screen_config.h"
#include "field/field_image.h"
#include "field/metaball.h"
#include "magnify/back_buffer.h"
#include "magnify/forms.h"
#include "magnify/magnifier.h"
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
  magnify::BackBuffer back;
  back.attach({window.data(), kWidth, kHeight, kWidth},
              pixels::fit_frame(kWidth, kHeight, kWidth, kHeight));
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

constexpr int kLargeWidth = 3840;
constexpr int kLargeHeight = 2160;
constexpr int kLargeZooms[] = {1, 2, 3, 4, 5, 7, 8, 16};

// Pixels of a large window as a screen's shared memory holds them: page-aligned, in small
// pages, each touched once before the timing starts.
class LargeWindow {
 public:
  static constexpr std::size_t kPixels = static_cast<std::size_t>(kLargeWidth) * kLargeHeight;
  static constexpr std::align_val_t kPageAlignment{4096};

  LargeWindow() : pixels_(new (kPageAlignment) std::uint32_t[kPixels]) {
    std::fill_n(pixels_.get(), kPixels, magnify::kOpaqueBlack);
  }
  std::uint32_t* row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * kLargeWidth; }
  magnify::PixelTarget target() { return {pixels_.get(), kLargeWidth, kLargeHeight, kLargeWidth}; }

 private:
  struct Release {
    void operator()(std::uint32_t* pixels) const { ::operator delete[](pixels, kPageAlignment); }
  };
  std::unique_ptr<std::uint32_t[], Release> pixels_;
};

// The whole field image of a 3840 x 2160 screen magnified at `zoom` over black, as a frame
// that changed everywhere makes it, without the back buffer's choice of bands.
void magnify_large(benchmark::State& state, int zoom) {
  platform::seed_random(kBenchSeed);
  start_animation(screen_config(kLargeWidth, kLargeHeight, zoom));
  LargeWindow window;
  const magnify::PixelTarget target = window.target();
  magnify::Magnifier magnifier;
  const pixels::ImageView image = field_image.view();
  magnifier.prepare(image.width, image.height, zoom, 0, 0, kLargeWidth, kLargeHeight);
  time_frames(
      state, false, [] { update_and_render_field(); },
      [&] {
        magnifier.magnify(field_image.view(), target, magnifier.covered(),
                          magnify::MaskedPixels::kBlack);
      });
}

// What no magnifier can beat: the same frame written with the fastest stores, and nothing else.
void frame_write_floor_3840x2160(benchmark::State& state) {
  LargeWindow window;
  const std::vector<std::uint32_t> black(kLargeWidth, magnify::kOpaqueBlack);
  const magnify::StreamPixels stream = magnify::fastest_forms().stream_pixels;
  time_frames(
      state, false, [] {},
      [&] {
        for (int y = 0; y < kLargeHeight; ++y) stream(black.data(), window.row(y), kLargeWidth);
        magnify::streaming_done();
      });
}

const bool kLargeMagnifiersRegistered = [] {
  for (const int zoom : kLargeZooms)
    benchmark::RegisterBenchmark(("magnifier_3840x2160_zoom" + std::to_string(zoom)).c_str(),
                                 [zoom](benchmark::State& state) { magnify_large(state, zoom); })
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
  return true;
}();

}  // namespace

BENCHMARK(magnifier_800x600_from_400x300)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(magnifier_800x600_from_400x300_cold)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(kColdFrames);
BENCHMARK(frame_write_floor_3840x2160)->Unit(benchmark::kMicrosecond)->UseManualTime();
