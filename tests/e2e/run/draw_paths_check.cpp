// Draws a small known image through one drawing path and compares what it shows with exact
// bilinear filtering plus mask. Exit status 0 when every pixel matches within one step.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/read_back.h"
#include "tests/platform/reference_magnifier.h"

namespace {

constexpr int kScale = 4;
constexpr double kSteps = 1.0;

// Opaque reds and greens of several strengths, transparent cells between them, and a fully
// transparent border column and row.
reference::OwnedImage known_image() {
  const std::uint32_t t = 0x00000000u;
  return {{0xFFFF0000u, 0xFF800000u, t, 0xFF00FF00u, 0xFF004000u, t,
           0xFF200000u, t, 0xFF00C000u, 0xFF00C000u, t, t,
           t, 0xFFE00000u, 0xFFE00000u, t, 0xFF001000u, t,
           0xFF00FF00u, t, 0xFF600000u, 0xFF00FF00u, 0xFFFF0000u, t,
           t, t, t, t, t, t},
          6, 5};
}

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "gl") != 0 && std::strcmp(argv[1], "cpu") != 0)) {
    std::fprintf(stderr, "usage: draw_paths_check gl|cpu\n");
    return 2;
  }
  const auto path = std::strcmp(argv[1], "gl") == 0 ? platform::sdl::DrawPath::kOpenGl
                                                      : platform::sdl::DrawPath::kCpu;
  const reference::OwnedImage image = known_image();
  const int width = image.width * kScale;
  const int height = image.height * kScale;
  std::vector<std::uint32_t> shown;
  if (!platform::sdl::draw_and_read_back(path, image.view(), kScale, width, height, shown)) {
    std::fprintf(stderr, "%s: the drawing path is not available\n", argv[1]);
    return 1;
  }
  int mismatches = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto s = reference::sample(image.view(), kScale, 0, 0, x, y);
      if (std::abs(s.alpha - 128.0) <= kSteps) continue;  // the mask may go either way
      const std::uint32_t got = shown[static_cast<std::size_t>(y) * width + x];
      const double expected[3] = {s.drawn() ? s.red : 0.0, s.drawn() ? s.green : 0.0,
                                  s.drawn() ? s.blue : 0.0};
      const int shifts[3] = {16, 8, 0};
      for (int c = 0; c < 3; ++c)
        if (std::abs(channel(got, shifts[c]) - expected[c]) > kSteps) {
          if (mismatches++ < 10)
            std::fprintf(stderr, "%s: pixel %d,%d shows %06X, expected %.1f %.1f %.1f\n",
                         argv[1], x, y, got, expected[0], expected[1], expected[2]);
          break;
        }
    }
  if (mismatches) std::fprintf(stderr, "%s: %d pixels differ\n", argv[1], mismatches);
  return mismatches ? 1 : 0;
}
