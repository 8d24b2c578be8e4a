// icon_frame SIZE FRAMES SEED: writes one frame of the animation at the built-in settings on a
// SIZE x SIZE screen, the frame after FRAMES updates from random seed SEED, drawn by the CPU
// magnifier as the screensaver draws it, as a binary PPM on standard output.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "field/field_config.h"
#include "field/field_image.h"
#include "magnify/back_buffer.h"
#include "platform/random.h"
#include "render/animation.h"
#include "render/render_field.h"
#include "settings/settings.h"

namespace {

constexpr int kLargestSize = 4096;
constexpr int kMaxColour = 255;
constexpr unsigned kRedShift = 16;
constexpr unsigned kGreenShift = 8;

void write_ppm(const std::vector<std::uint32_t>& pixels, int size) {
  std::printf("P6\n%d %d\n%d\n", size, size, kMaxColour);
  for (const std::uint32_t pixel : pixels) {
    std::putchar(static_cast<int>((pixel >> kRedShift) & kMaxColour));
    std::putchar(static_cast<int>((pixel >> kGreenShift) & kMaxColour));
    std::putchar(static_cast<int>(pixel & kMaxColour));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 4 ? std::atoi(argv[1]) : 0;
  if (size <= 0 || size > kLargestSize) {
    std::fputs("usage: icon_frame SIZE FRAMES SEED\n", stderr);
    return 2;
  }
  const int frames = std::atoi(argv[2]);
  SettingValues settings;
  settings.res_x = size;
  settings.res_y = size;
  platform::seed_random(std::atoi(argv[3]));
  start_animation(bounded_field_config(settings));
  for (int frame = 0; frame < frames; ++frame) update_and_render_field();

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  magnify::BackBuffer back;
  back.attach({pixels.data(), size, size, size}, pixels::fit_frame(size, size, size, size));
  back.draw(field_image.view(), field_config.zoom);
  back.settle();
  write_ppm(pixels, size);
  return 0;
}
