/*
 * Provides a fixed test image and counts where a magnified picture strays from reference::sample's
 * bilinear filtering with mask. Each pixel of the scaled image area is checked channel by channel
 * within kSteps. Pixels whose interpolated alpha lies near 128 are skipped.
 */
#include "tests/magnify/known_image_check.h"

#include <cmath>
#include <cstdio>

namespace reference {

namespace {

// The allowed distance per channel, and also the half-width of the alpha band where either mask
// outcome passes.
constexpr double kSteps = 1.0;
// Only the first ten are printed, but all of them are counted.
constexpr int kReportedDifferences = 10;

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

}  // namespace

// Pixels are in row order, 6 wide and 5 high. Both the last column and the last row are t.
OwnedImage known_image() {
  const std::uint32_t t = 0x00000000u;
  return {{0xFFFF0000u, 0xFF800000u, t,           0xFF00FF00u, 0xFF004000u, t,
           0xFF200000u, t,           0xFF00C000u, 0xFF00C000u, t,           t,
           t,           0xFFE00000u, 0xFFE00000u, t,           0xFF001000u, t,
           0xFF00FF00u, t,           0xFF600000u, 0xFF00FF00u, 0xFFFF0000u, t,
           t,           t,           t,           t,           t,           t},
          6,
          5};
}

int count_differences(const char* name, const OwnedImage& image, int scale,
                      const std::vector<std::uint32_t>& shown, int pitch) {
  int differences = 0;
  for (int y = 0; y < image.height * scale; ++y)
    for (int x = 0; x < image.width * scale; ++x) {
      const Sample s = sample(image.view(), scale, 0, 0, x, y);
      if (std::abs(s.alpha - 128.0) <= kSteps) continue;  // the mask may go either way
      const std::uint32_t got = shown[static_cast<std::size_t>(y) * pitch + x];
      // Undrawn pixels must be black in every channel; the alpha byte of `got` is not checked.
      const double expected[3] = {s.drawn() ? s.red : 0.0, s.drawn() ? s.green : 0.0,
                                  s.drawn() ? s.blue : 0.0};
      const int shifts[3] = {16, 8, 0};
      for (int c = 0; c < 3; ++c)
        if (std::abs(channel(got, shifts[c]) - expected[c]) > kSteps) {
          if (differences++ < kReportedDifferences)
            std::fprintf(stderr, "%s: pixel %d,%d shows %06X, expected %.1f %.1f %.1f\n", name, x,
                         y, got, expected[0], expected[1], expected[2]);
          // The pixel is counted once, however many of its channels differ.
          break;
        }
    }
  if (differences) std::fprintf(stderr, "%s: %d pixels differ\n", name, differences);
  return differences;
}

}  // namespace reference
