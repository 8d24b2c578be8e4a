#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/pixel_mask.h"
#include "platform/image_display.h"

namespace platform {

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

// kAny lets whole-number scales take the faster periodic path; kGeneral keeps every column on
// the general one, which the periodic path must match bit for bit.
enum class ColumnSampling { kAny, kGeneral };

// Magnifies an image into a pixel target on the CPU: bilinear filtering between pixel
// centres, outermost pixels repeated at the edges, and a mask that writes a target pixel only
// where the interpolated alpha is at least 128.
// The filter is separable: each image row needed is filtered across once, then every target
// row blends two filtered rows. Both passes treat a pixel as four bytes blended alike with
// 1/256 weights, rounded after each pass, so they vectorise as 16-bit arithmetic; a result is
// within one step of the exact interpolation where the weights are exact (scales of 1, 2, 4,
// ... from a whole pixel) and within two elsewhere.
// At a whole-number scale the column taps repeat with the scale as period, one image pixel on
// per period, so the inner columns are filtered one phase at a time from plain image runs,
// without a gather, and spread into the target by the mask.
class Magnifier {
 public:
  // Builds the sampling tables for an `image_width` x `image_height` image whose top-left
  // corner lands on target pixel (origin_x, origin_y), each image pixel covering `scale`
  // target pixels each way, on a target of `target_width` x `target_height`. Allocates; call
  // it when the geometry changes, not per frame.
  void prepare(int image_width, int image_height, double scale, int origin_x, int origin_y,
               int target_width, int target_height,
               ColumnSampling sampling = ColumnSampling::kAny);

  // The period of the column taps that the faster path uses, or 0 where it is not used.
  int column_period() const { return period_; }

  // The target pixels the image covers, clipped to the target.
  const PixelRect& covered() const { return covered_; }

  // The image pixels that the target pixels of `rect` (inside covered()) read.
  PixelRect footprint(const PixelRect& rect) const;

  // Draws the part of `image` that falls on `rect` (inside covered()). `image` must have the
  // size given to prepare().
  void magnify(const ImageView& image, const PixelTarget& target, const PixelRect& rect,
               MaskedPixels masked);

 private:
  // One target column's (or row's) two neighbouring image pixels and the weight of the second.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;  // 0..256
  };
  static std::vector<Tap> build_taps(int image_size, double scale, int origin, int begin,
                                     int end);

  bool periodic_taps(int image_width, int origin_x) const;
  bool doubling_taps() const;

  // The columns of a rectangle that the periodic path draws: [x0, x1) holds `blocks` whole
  // periods; the rectangle's columns either side of it, parts of a period, go the general way.
  struct Inner {
    int x0 = 0;
    int x1 = 0;
    int first_block = 0;  // image pixel of the first period, before its phase offsets
    int blocks = 0;
  };
  Inner inner_columns(const PixelRect& rect) const;

  // One image row filtered across the covered target columns.
  struct FilteredRow {
    int image_row = -1;
    std::vector<std::uint32_t> pixels;  // indexed like column_taps_, outside the inner columns
    std::vector<std::uint32_t> phases;  // the inner columns, phase by phase, `blocks` each
  };
  const FilteredRow& filtered(const ImageView& image, int image_row, const PixelRect& rect,
                              const Inner& inner, const FilteredRow* in_use);
  void filter_columns(const std::uint32_t* image_row, int x0, int x1, FilteredRow& row);
  void double_columns(const std::uint32_t* image_row, int x0, int x1, FilteredRow& row);
  void magnify_doubled(const ImageView& image, const PixelTarget& target, const PixelRect& rect,
                       const Inner& inner, MaskedPixels masked);
  void blend_columns(const FilteredRow& upper, const FilteredRow& lower, const Tap& tap, int x0,
                     int x1, std::uint32_t* out, MaskedPixels masked);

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
  // The periodic path: the period, and per phase its image pixel offset and weight.
  int period_ = 0;
  int origin_x_ = 0;
  int image_width_ = 0;
  std::vector<int> phase_offsets_;
  std::vector<std::uint16_t> phase_weights_;
  std::vector<std::uint32_t> blended_phases_;
  // The doubling path, a periodic one of period 2 whose blends are all quarter blends; its
  // filtered rows hold every covered column in target order.
  bool doubled_ = false;
  // An image row with its outer pixels repeated pad_left_ and pad_right_ times beyond its ends.
  int pad_left_ = 0;
  int pad_right_ = 0;
  std::vector<std::uint32_t> padded_row_;
};

}  // namespace platform
