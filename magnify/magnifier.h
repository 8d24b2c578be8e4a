#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "magnify/pixel_mask.h"
#include "magnify/tap_rows.h"
#include "pixels/image_view.h"

namespace magnify {

struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
};

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// kAny lets whole-number scales take the faster paths; kGeneral keeps every pixel on the
// general one, which the faster paths must match bit for bit.
enum class ColumnSampling { kAny, kGeneral };

// Magnifies an image into a pixel target on the CPU: bilinear filtering between pixel
// centres, outermost pixels repeated at the edges, and a mask that writes a target pixel only
// where the interpolated alpha is at least 128.
// The filter is separable: each image row needed is filtered across once into a row of the
// target's width, then every target row blends two filtered rows and masks the blend in one
// pass. Both passes treat a pixel as four bytes blended alike with 1/256 weights, rounded after
// each pass, so they vectorise as 16-bit arithmetic; a result is within one step of the exact
// interpolation where the weights are exact (scales of 1, 2, 4, ... from a whole pixel) and
// within two elsewhere.
// At a whole-number scale each target row costs the same few operations per pixel whatever the
// scale: the column taps are laid out once for the vector filter, which gathers a block's image
// pixels from one register, and a target row is one masked blend of two filtered rows, streamed
// to memory where the frame is too large to stay cached.
class Magnifier {
 public:
  // Builds the sampling tables for an `image_width` x `image_height` image whose top-left
  // corner lands on target pixel (origin_x, origin_y), each image pixel covering `scale`
  // target pixels each way, on a target of `target_width` x `target_height`. Allocates; call
  // it when the geometry changes, not per frame.
  void prepare(int image_width, int image_height, double scale, int origin_x, int origin_y,
               int target_width, int target_height, ColumnSampling sampling = ColumnSampling::kAny);

  // The period of the column taps that the faster path uses, or 0 where it is not used.
  int column_period() const { return period_; }

  // The target pixels the image covers, clipped to the target.
  const PixelRect& covered() const { return covered_; }

  // The image pixels that the target pixels of `rect` (inside covered()) read.
  PixelRect footprint(const PixelRect& rect) const;

  // Draws the part of `image` that falls on `rect` (inside covered()). `image` must have the
  // size given to prepare().
  void magnify(const pixels::ImageView& image, const PixelTarget& target, const PixelRect& rect,
               MaskedPixels masked);

 private:
  // One target column's (or row's) two neighbouring image pixels and the weight of the second.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;  // 0..256
  };
  static std::vector<Tap> build_taps(int image_size, double scale, int origin, int begin, int end);

  bool doubling_taps() const;

  // One image row filtered across the covered target columns.
  struct FilteredRow {
    int image_row = -1;
    std::vector<std::uint32_t> pixels;
    // Indexed like column_taps_: `pixels`, or the image row itself where the scale is 1.
    const std::uint32_t* columns = nullptr;
  };
  FilteredRow* cached(int image_row);
  FilteredRow& slot_for(int image_row, const FilteredRow* in_use);
  const std::uint32_t* image_row(const pixels::ImageView& image, int row) const;
  const FilteredRow& filtered(const pixels::ImageView& image, int image_row, const PixelRect& rect,
                              const FilteredRow* in_use);
  void filter_columns(const std::uint32_t* image_row, int x0, int x1, FilteredRow& row);
  void double_columns(const std::uint32_t* image_row, int x0, int x1, FilteredRow& row);
  void blend_row(const FilteredRow& upper, const FilteredRow& lower, const Tap& tap, int first,
                 int count, std::uint32_t* out, MaskedPixels masked);
  void magnify_columns(const pixels::ImageView& image, const PixelTarget& target,
                       const PixelRect& rect, MaskedPixels masked, bool streamed);
  // The target rows from y (below y1) that blend the same two image rows as y, at most
  // kSpreadRows; their weights go to run_weights_.
  int rows_sharing_taps(int y, int y1);

  PixelRect covered_;
  // Per covered column, the weights of its two image pixels, repeated for each byte.
  std::vector<std::uint16_t> first_byte_weights_;
  std::vector<std::uint16_t> second_byte_weights_;
  FilteredRow rows_[2];  // the two most recently filtered image rows
  int next_row_ = 0;
  // Scratch rows: the two image pixels of each column, and a blend before its mask.
  std::vector<std::uint32_t> first_pixels_;
  std::vector<std::uint32_t> second_pixels_;
  std::vector<std::uint32_t> blended_;
  std::vector<Tap> column_taps_;  // indexed by target x - covered_.x0
  std::vector<Tap> row_taps_;     // indexed by target y - covered_.y0
  // The faster paths at whole-number scales: the scale, or 0 where they are not taken.
  int period_ = 0;
  int origin_x_ = 0;
  int image_width_ = 0;
  bool identity_columns_ = false;
  // The doubling path, whose blends are all quarter blends.
  bool doubled_ = false;
  // The vector passes, with the column taps in the form they read.
  bool vector_taps_ = false;
  ColumnTapTable column_table_;
  // The row filter and the spread in one pass, where the rows are filtered and the processor
  // has it.
  FilterSpread filter_spread_ = nullptr;
  std::array<std::uint16_t, kSpreadRows> run_weights_{};
  // Large frames are streamed into the target: by the vector blend itself, or by a copy of
  // each row blended here.
  bool streaming_ = false;
  std::vector<std::uint32_t> streamed_row_;
};

}  // namespace magnify
