// Draws a small known image through one drawing path and compares what it shows with exact
// bilinear filtering plus mask. Exit status 0 when every pixel matches within one step.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/read_back.h"
#include "tests/magnify/known_image_check.h"

namespace {

constexpr int kScale = 4;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "gl") != 0 && std::strcmp(argv[1], "cpu") != 0)) {
    std::fprintf(stderr, "usage: draw_paths_check gl|cpu\n");
    return 2;
  }
  const auto path = std::strcmp(argv[1], "gl") == 0 ? platform::sdl::DrawPath::kOpenGl
                                                    : platform::sdl::DrawPath::kCpu;
  const reference::OwnedImage image = reference::known_image();
  const int width = image.width * kScale;
  const int height = image.height * kScale;
  std::vector<std::uint32_t> shown;
  if (!platform::sdl::draw_and_read_back(path, image.view(), kScale, width, height, shown)) {
    std::fprintf(stderr, "%s: the drawing path is not available\n", argv[1]);
    return 1;
  }
  return reference::count_differences(argv[1], image, kScale, shown, width) ? 1 : 0;
}
