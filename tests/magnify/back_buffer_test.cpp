#include "magnify/back_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/magnify/reference_magnifier.h"

namespace {

using magnify::BackBuffer;
using magnify::kOpaqueBlack;
using magnify::PixelRect;
using pixels::FrameFit;

constexpr int kGrid = 40;
constexpr int kZoom = 2;

// A window's pixels, and a copy standing for the screen that receives only what the back
// buffer reports as changed.
// With `named_rows`, each image says which of its rows differ from the one drawn before, as the
// field's images do; without, the back buffer finds out for itself.
struct Window {
  int width, height;
  std::vector<std::uint32_t> pixels, screen;
  magnify::BackBuffer back;
  bool named_rows = false;
  reference::OwnedImage before;
  std::vector<std::uint8_t> changed_rows;
  Window(int w, int h, const pixels::FrameFit& fit, bool name_rows = false)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * h, 0x5A5A5A5Au),
        screen(pixels.size(), 0x5A5A5A5Au),
        named_rows(name_rows) {
    back.attach({pixels.data(), w, h, w}, fit);
  }
  void draw(const reference::OwnedImage& image) {
    pixels::ImageView view = image.view();
    if (named_rows) {
      changed_rows.assign(static_cast<std::size_t>(image.height), 1);
      for (int y = 0; y < image.height && before.height == image.height; ++y)
        changed_rows[y] = !std::equal(image.pixels.begin() + y * image.width,
                                      image.pixels.begin() + (y + 1) * image.width,
                                      before.pixels.begin() + y * image.width);
      view.changed_rows = changed_rows.data();
    }
    back.draw(view, kZoom);
    before = image;
  }
  void frame(const reference::OwnedImage& image) {
    back.clear();
    draw(image);
    present();
  }
  void present() {
    back.settle();
    back.send_changes([this](const magnify::PixelRect& rect) { send(rect); });
  }
  void send(const magnify::PixelRect& rect) {
    for (int y = rect.y0; y < rect.y1; ++y)
      for (int x = rect.x0; x < rect.x1; ++x)
        screen[static_cast<std::size_t>(y) * width + x] =
            pixels[static_cast<std::size_t>(y) * width + x];
  }
};

// A field-like picture: a few blobs of changing colour over transparent black, moved by
// `step` cells, so most tiles stay and some change from one frame to the next.
reference::OwnedImage blobs(int step) {
  reference::OwnedImage image{std::vector<std::uint32_t>(kGrid * kGrid, 0), kGrid, kGrid};
  const int centres[3][2] = {{5 + step, 8}, {30, 6 + step}, {20 - step, 30}};
  for (const auto& centre : centres)
    for (int y = 0; y < kGrid; ++y)
      for (int x = 0; x < kGrid; ++x) {
        const int dx = x - centre[0], dy = y - centre[1];
        const int d2 = dx * dx + dy * dy;
        if (d2 < 16) image.pixels[y * kGrid + x] = 0xFF000000u | (255 - 12 * d2 - step) << 16;
      }
  return image;
}

pixels::FrameFit letterboxed() { return pixels::fit_frame(kGrid * kZoom, kGrid * kZoom, 100, 90); }

// Frames drawn one after the other, redrawing and sending only changed tiles, leave the same
// pixels, on the window and on the screen, as the last frame drawn once on a fresh window.
TEST(BackBuffer, ChangedTilesGiveTheSameBitsAsAFullDrawing) {
  for (const bool named_rows : {false, true}) {
    SCOPED_TRACE(named_rows ? "rows named" : "rows compared");
    Window incremental(100, 90, letterboxed(), named_rows);
    for (int step = 0; step < 6; ++step) incremental.frame(blobs(step));
    incremental.frame(blobs(5));  // an unchanged frame

    Window fresh(100, 90, letterboxed());
    fresh.frame(blobs(5));
    EXPECT_EQ(incremental.pixels, fresh.pixels);
    EXPECT_EQ(incremental.screen, fresh.pixels);
  }
}

TEST(BackBuffer, SendsNothingForAnUnchangedFrame) {
  for (const bool named_rows : {false, true}) {
    SCOPED_TRACE(named_rows ? "rows named" : "rows compared");
    Window window(100, 90, letterboxed(), named_rows);
    window.frame(blobs(1));
    window.back.clear();
    window.draw(blobs(1));
    window.back.settle();
    EXPECT_FALSE(window.back.all_changed());
    EXPECT_TRUE(window.back.changed().empty());
  }
}

// An image without named rows after one with them has no copy of the image before to compare
// with, so it is drawn whole.
TEST(BackBuffer, AnImageWithoutNamedRowsAfterOneWithThemIsDrawnWhole) {
  Window window(100, 90, letterboxed());
  window.frame(blobs(1));
  window.named_rows = true;
  window.frame(blobs(3));
  window.named_rows = false;
  window.frame(blobs(1));

  Window fresh(100, 90, letterboxed());
  fresh.frame(blobs(1));
  EXPECT_EQ(window.screen, fresh.pixels);
}

// Around the letterboxed frame, and after a clear that nothing was drawn over, the window
// is black.
TEST(BackBuffer, BlackAroundTheFrameAndAfterABareClear) {
  Window window(100, 90, letterboxed());
  window.frame(blobs(0));
  const pixels::FrameFit fit = letterboxed();
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 100; ++x)
      if (x < fit.origin_x || x >= fit.origin_x + kGrid * kZoom || y < fit.origin_y ||
          y >= fit.origin_y + kGrid * kZoom) {
        ASSERT_EQ(window.screen[y * 100 + x], magnify::kOpaqueBlack) << x << "," << y;
      }

  window.back.clear();
  window.present();
  EXPECT_EQ(window.screen, std::vector<std::uint32_t>(100 * 90, magnify::kOpaqueBlack));
}

// Without a clear, masked pixels keep what an earlier drawing left.
TEST(BackBuffer, DrawingWithoutClearKeepsMaskedPixels) {
  Window window(100, 90, letterboxed());
  window.frame(blobs(0));
  const std::vector<std::uint32_t> first = window.pixels;
  window.back.draw(blobs(3).view(), kZoom);
  window.present();
  for (std::size_t i = 0; i < first.size(); ++i)
    if (window.pixels[i] == magnify::kOpaqueBlack) {
      ASSERT_EQ(first[i], magnify::kOpaqueBlack) << i;
    }
  EXPECT_NE(window.pixels, first);
  EXPECT_EQ(window.screen, window.pixels);
}

// A readout drawn over one frame is shown with it and gone from the next, whether it lies on
// the frame or on the black around it, also when the next frame changes nothing under it.
TEST(BackBuffer, WhatIsDrawnOverAFrameGoesAtTheNextClear) {
  const reference::OwnedImage readout{std::vector<std::uint32_t>(6 * 5, 0xFFFFFFFFu), 6, 5};
  const struct { int x, y; } places[] = {{20, 12}, {0, 85}, {97, 40}};
  Window fresh(100, 90, letterboxed());
  fresh.frame(blobs(2));
  for (const auto& place : places) {
    Window window(100, 90, letterboxed());
    window.frame(blobs(2));
    window.back.draw_over(readout.view(), place.x, place.y);
    window.present();
    EXPECT_EQ(window.screen[static_cast<std::size_t>(place.y) * 100 + place.x], 0xFFFFFFFFu)
        << place.x << "," << place.y;
    window.frame(blobs(2));
    EXPECT_EQ(window.screen, fresh.pixels) << place.x << "," << place.y;

    window.back.draw_over(readout.view(), place.x, place.y);
    window.present();
    window.back.clear();
    window.present();
    EXPECT_EQ(window.screen, std::vector<std::uint32_t>(100 * 90, magnify::kOpaqueBlack))
        << place.x << "," << place.y;
  }
}

}  // namespace
