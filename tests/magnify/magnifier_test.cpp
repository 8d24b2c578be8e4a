#include "magnify/magnifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/magnify/reference_magnifier.h"

namespace {

using magnify::kOpaqueBlack;
using magnify::Magnifier;
using magnify::MaskedPixels;
using magnify::PixelTarget;

constexpr int kLinePixels = 16;  // in a 64-byte line

// Pixels of a target; with a line offset, its rows start that many pixels into a 64-byte line,
// as they do where it is not negative.
struct Canvas {
  std::vector<std::uint32_t> pixels;
  magnify::PixelTarget target;
  Canvas(int width, int height, std::uint32_t fill, int line_offset = -1)
      : pixels(static_cast<std::size_t>(width) * height + (line_offset < 0 ? 0 : kLinePixels),
               fill),
        target{pixels.data() + shift(line_offset), width, height, width} {}
  std::uint32_t at(int x, int y) const {
    return target.pixels[static_cast<std::size_t>(y) * target.width + x];
  }
  void copy_in(const std::vector<std::uint32_t>& from) {
    std::copy(from.begin(), from.end(), target.pixels);
  }
  std::vector<std::uint32_t> shown() const {
    return {target.pixels, target.pixels + static_cast<std::size_t>(target.width) * target.height};
  }

 private:
  std::size_t shift(int line_offset) const {
    if (line_offset < 0) return 0;
    const auto pixel = reinterpret_cast<std::uintptr_t>(pixels.data()) / sizeof(std::uint32_t);
    return static_cast<std::size_t>(
        (line_offset - static_cast<int>(pixel % kLinePixels) + kLinePixels) % kLinePixels);
  }
};

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

struct Placement {
  int image_width, image_height;
  double scale;
  int origin_x, origin_y;
  int target_width, target_height;
  bool any_alpha;
  double steps;  // allowed distance per channel from the exact interpolation
};

// Every covered pixel matches exact bilinear filtering with the mask: drawn where the exact
// alpha is at least 128, colours within a step, or two where the 1/256 weights are not exact.
// Alphas that close to the threshold may go either way.
TEST(Magnifier, MatchesExactBilinearFilteringWithMask) {
  const Placement cases[] = {
      {5, 4, 2.0, 0, 0, 10, 8, false, 1},  // the built-in zoom
      {7, 3, 4.0, 0, 0, 28, 12, false, 1},
      {8, 6, 2.0, 0, 0, 13, 9, true, 1},    // clipped by a smaller target
      {4, 4, 1.0, 0, 0, 4, 4, true, 1},     // no magnification: the mask alone
      {6, 5, 3.0, 0, 0, 18, 15, false, 2},  // thirds are not exact in 1/256 steps
      {3, 3, 7.0, 0, 0, 21, 21, true, 2},
      {9, 7, 1.6, 3, 5, 20, 17, false, 2},  // scaled to fit a larger desktop, centred
  };
  unsigned seed = 1;
  for (const Placement& p : cases) {
    const auto image = reference::random_image(p.image_width, p.image_height, seed++, p.any_alpha);
    magnify::Magnifier magnifier;
    magnifier.prepare(p.image_width, p.image_height, p.scale, p.origin_x, p.origin_y,
                      p.target_width, p.target_height);
    Canvas canvas(p.target_width, p.target_height, 0x12345678u);
    magnifier.magnify(image.view(), canvas.target, magnifier.covered(),
                      magnify::MaskedPixels::kBlack);
    const auto& covered = magnifier.covered();
    EXPECT_EQ(covered.x1,
              std::min(p.target_width, p.origin_x + static_cast<int>(p.image_width * p.scale)));
    EXPECT_EQ(covered.y1,
              std::min(p.target_height, p.origin_y + static_cast<int>(p.image_height * p.scale)));
    for (int y = 0; y < p.target_height; ++y)
      for (int x = 0; x < p.target_width; ++x) {
        const std::uint32_t got = canvas.at(x, y);
        SCOPED_TRACE(testing::Message() << "scale " << p.scale << " at " << x << "," << y);
        if (x < covered.x0 || x >= covered.x1 || y < covered.y0 || y >= covered.y1) {
          EXPECT_EQ(got, 0x12345678u) << "outside the image";
          continue;
        }
        const auto s = reference::sample(image.view(), p.scale, p.origin_x, p.origin_y, x, y);
        if (std::abs(s.alpha - 128.0) <= p.steps) continue;
        if (!s.drawn()) {
          EXPECT_EQ(got, magnify::kOpaqueBlack);
          continue;
        }
        EXPECT_EQ(got >> 24, 0xFFu);
        EXPECT_LE(std::abs(channel(got, 16) - s.red), p.steps);
        EXPECT_LE(std::abs(channel(got, 8) - s.green), p.steps);
        EXPECT_LE(std::abs(channel(got, 0) - s.blue), p.steps);
      }
  }
}

// An opaque red pixel beside a transparent one, four times magnified: the outer pixels repeat
// at the image's edge, the colour fades with the alpha, and the drawn part ends halfway
// between the two centres.
TEST(Magnifier, RepeatsEdgesAndCutsHalfwayBetweenDrawnAndTransparent) {
  const std::vector<std::uint32_t> pixels = {0xFFFF0000u, 0x00000000u};
  magnify::Magnifier magnifier;
  magnifier.prepare(2, 1, 4.0, 0, 0, 8, 4);
  Canvas canvas(8, 4, 0xFF0000FFu);
  magnifier.magnify({pixels.data(), 2, 1, 2}, canvas.target, magnifier.covered(),
                    magnify::MaskedPixels::kKeep);
  const std::uint32_t expected_row[8] = {0xFFFF0000u, 0xFFFF0000u, 0xFFDF0000u, 0xFF9F0000u,
                                         0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.at(x, y), expected_row[x]) << x << "," << y;
}

struct PeriodicCase {
  int scale;
  int origin_x, origin_y;
  int target_width, target_height;
  magnify::PixelRect rect;  // inside covered(); empty for all of it
};

// At whole scales the periodic path draws exactly what the general one does, in both mask
// modes, for whole and clipped images and rectangles that cut periods or miss the inner columns.
TEST(Magnifier, PeriodicPathMatchesTheGeneralPathBitForBit) {
  const int image_width = 37, image_height = 11;
  const PeriodicCase cases[] = {
      {1, 0, 0, 37, 11, {}},
      {1, 5, 2, 50, 20, {6, 3, 40, 12}},
      {2, 0, 0, 74, 22, {}},
      {2, 3, 1, 80, 30, {4, 2, 70, 9}},  // a rectangle starting mid-period
      {2, -7, -3, 60, 15, {}},           // centred on a smaller target: clipped both sides
      {2, 0, 0, 74, 22, {5, 0, 8, 22}},  // narrower than the edge columns
      {3, 0, 0, 111, 33, {}},
      {3, 2, 4, 120, 40, {10, 5, 100, 36}},
      {3, -4, 0, 100, 33, {}},
      {4, 0, 0, 148, 44, {}},
      {4, 1, 3, 160, 50, {7, 4, 146, 40}},
      {4, -9, -2, 120, 40, {}},
  };
  unsigned seed = 100;
  for (const PeriodicCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "scale " << c.scale << " origin " << c.origin_x << "," << c.origin_y);
    const auto image = reference::random_image(image_width, image_height, seed++, true);
    const auto background = reference::random_image(c.target_width, c.target_height, seed++, true);
    magnify::Magnifier periodic;
    magnify::Magnifier general;
    periodic.prepare(image_width, image_height, c.scale, c.origin_x, c.origin_y, c.target_width,
                     c.target_height);
    general.prepare(image_width, image_height, c.scale, c.origin_x, c.origin_y, c.target_width,
                    c.target_height, magnify::ColumnSampling::kGeneral);
    ASSERT_EQ(periodic.column_period(), c.scale);
    ASSERT_EQ(general.column_period(), 0);
    const auto rect = c.rect.empty() ? periodic.covered() : c.rect;
    for (const magnify::MaskedPixels masked :
         {magnify::MaskedPixels::kKeep, magnify::MaskedPixels::kBlack}) {
      Canvas fast(c.target_width, c.target_height, 0);
      Canvas slow(c.target_width, c.target_height, 0);
      std::copy(background.pixels.begin(), background.pixels.end(), fast.pixels.begin());
      std::copy(background.pixels.begin(), background.pixels.end(), slow.pixels.begin());
      periodic.magnify(image.view(), fast.target, rect, masked);
      general.magnify(image.view(), slow.target, rect, masked);
      for (int y = 0; y < c.target_height; ++y)
        for (int x = 0; x < c.target_width; ++x)
          ASSERT_EQ(fast.at(x, y), slow.at(x, y)) << x << "," << y;
    }
  }
}

TEST(Magnifier, DrawsOnlyTheGivenRectangleAndReportsItsFootprint) {
  const auto image = reference::random_image(10, 10, 7, false);
  magnify::Magnifier whole;
  whole.prepare(10, 10, 2.0, 0, 0, 20, 20);
  Canvas all(20, 20, 0);
  whole.magnify(image.view(), all.target, whole.covered(), magnify::MaskedPixels::kBlack);

  Canvas part(20, 20, 0);
  const magnify::PixelRect rect{4, 6, 9, 11};
  whole.magnify(image.view(), part.target, rect, magnify::MaskedPixels::kBlack);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= rect.x0 && x < rect.x1 && y >= rect.y0 && y < rect.y1;
      EXPECT_EQ(part.at(x, y), inside ? all.at(x, y) : 0u) << x << "," << y;
    }
  // Target columns 4..8 sample image columns 1..4, rows 6..10 sample rows 2..5.
  const auto footprint = whole.footprint(rect);
  EXPECT_EQ(footprint.x0, 1);
  EXPECT_EQ(footprint.x1, 5);
  EXPECT_EQ(footprint.y0, 2);
  EXPECT_EQ(footprint.y1, 6);
}

struct ZoomCase {
  int zoom;  // 0 for every zoom from 1 to 16
  int image_width, image_height;
  int origin_x, origin_y;
  int target_width, target_height;  // 0: the zoomed image with its margins
  magnify::PixelRect inset;         // of the rectangle drawn, from covered()'s edges
  int line_offset = -1;             // of the target's rows; -1 wherever they are allocated
};

// Every whole zoom from 1 to 16 draws on the faster paths exactly what the general one does,
// in both mask modes: images whose rows are no whole number of vector registers wide, placed
// whole, clipped and off the origin, and rectangles that start and end inside a register.
// Frames as large as the last cases are streamed to memory, from rows that start inside a
// cache line, or with the image's first target column at the start of one, or at an offset
// whose blocks of 16 columns each start one.
TEST(Magnifier, EveryZoomMatchesTheGeneralPathBitForBit) {
  const ZoomCase cases[] = {
      {0, 37, 11, 0, 0, 0, 0, {}},
      {0, 29, 7, 3, 1, 0, 0, {}},            // margins of 3 and 1 pixels
      {0, 23, 9, -5, -2, 0, 0, {}},          // clipped at the top left
      {0, 41, 6, 0, 0, 0, 0, {1, 0, 1, 0}},  // one column in from either side
      {0, 19, 5, 2, 0, 0, 0, {3, 2, 5, 1}},
      {1, 2051, 1100, 5, 0, 2064, 1100, {}},
      {2, 1027, 550, 5, 0, 2064, 1100, {}},
      {3, 681, 367, 7, 0, 2064, 1100, {0, 3, 2, 0}},
      {7, 293, 157, 3, 1, 2064, 1100, {}},
      {16, 128, 68, 9, 2, 2064, 1100, {}},
      {2, 1027, 550, 0, 0, 2064, 1100, {}, 0},
      {2, 1027, 550, 1, 3, 2064, 1100, {0, 1, 2, 0}, 15},  // odd columns first, rows cut
      {2, 2056, 260, 0, 0, 4112, 520, {}, 0},              // wider than a strip
      {3, 681, 367, 4, 0, 2064, 1100, {0, 3, 2, 0}, 12},
      {4, 515, 275, 0, 1, 2064, 1100, {}, 0},
      {4, 515, 275, 7, 0, 2064, 1100, {0, 2, 0, 5}, 9},
      {5, 412, 220, 0, 0, 2064, 1100, {}, 0},
  };
  unsigned seed = 200;
  for (const ZoomCase& c : cases) {
    for (int zoom = c.zoom > 0 ? c.zoom : 1; zoom <= (c.zoom > 0 ? c.zoom : 16); ++zoom) {
      const int width =
          c.target_width > 0 ? c.target_width : c.image_width * zoom + 2 * std::max(c.origin_x, 0);
      const int height = c.target_height > 0 ? c.target_height
                                             : c.image_height * zoom + 2 * std::max(c.origin_y, 0);
      SCOPED_TRACE(testing::Message()
                   << "zoom " << zoom << ", " << c.image_width << " x " << c.image_height << " at "
                   << c.origin_x << "," << c.origin_y);
      const auto image = reference::random_image(c.image_width, c.image_height, seed++, true);
      const auto background = reference::random_image(width, height, seed++, true);
      magnify::Magnifier fast;
      magnify::Magnifier general;
      fast.prepare(c.image_width, c.image_height, zoom, c.origin_x, c.origin_y, width, height);
      general.prepare(c.image_width, c.image_height, zoom, c.origin_x, c.origin_y, width, height,
                      magnify::ColumnSampling::kGeneral);
      ASSERT_EQ(fast.column_period(), zoom);
      const auto& covered = fast.covered();
      const magnify::PixelRect rect{covered.x0 + c.inset.x0, covered.y0 + c.inset.y0,
                                    covered.x1 - c.inset.x1, covered.y1 - c.inset.y1};
      for (const magnify::MaskedPixels masked :
           {magnify::MaskedPixels::kKeep, magnify::MaskedPixels::kBlack}) {
        Canvas fast_canvas(width, height, 0, c.line_offset);
        Canvas slow_canvas(width, height, 0, c.line_offset);
        fast_canvas.copy_in(background.pixels);
        slow_canvas.copy_in(background.pixels);
        fast.magnify(image.view(), fast_canvas.target, rect, masked);
        general.magnify(image.view(), slow_canvas.target, rect, masked);
        ASSERT_TRUE(fast_canvas.shown() == slow_canvas.shown());
      }
    }
  }
}

}  // namespace
