#include "magnify/magnifier.h"

#include <algorithm>
#include <cmath>

#include "magnify/byte_blend.h"
#include "magnify/byte_rows.h"
#include "magnify/forms.h"
#include "magnify/pixel_mask.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend.h"
#include "magnify/tap_rows.h"

namespace magnify {

namespace {

constexpr int kBytesPerPixel = 4;

using Bytes = std::uint8_t*;
using ConstBytes = const std::uint8_t*;

Bytes bytes(std::uint32_t* pixels) { return reinterpret_cast<Bytes>(pixels); }
ConstBytes bytes(const std::uint32_t* pixels) { return reinterpret_cast<ConstBytes>(pixels); }

// A copy, so that each pass is one load away.
const Forms forms = fastest_forms();

void blend_bytes(ConstBytes a, ConstBytes b, const std::uint16_t* wa, const std::uint16_t* wb,
                 Bytes out, int count) {
  forms.blend_bytes_weighted(a, b, wa, wb, out, count);
}

void blend_bytes(ConstBytes a, ConstBytes b, std::uint16_t wa, std::uint16_t wb, Bytes out,
                 int count) {
  // (a * 256 + 128) >> 8 == a: a zero weight copies, and the vector form needs weights < 256.
  if (wb == 0 || wa == 0) {
    std::copy_n(wb == 0 ? a : b, count, out);
    return;
  }
  forms.blend_bytes_constant(a, b, wa, wb, out, count);
}

void mask(const std::uint32_t* blended, std::uint32_t* out, int count, MaskedPixels masked) {
  forms.mask_row(blended, out, count, masked);
}

// The unclamped taps of one target pixel.
struct RawTap {
  int first = 0;
  int weight = 0;
};

RawTap raw_tap(int target, double scale, int origin) {
  // Position of the target pixel's centre in image pixels, measured between image centres.
  const double position = (target - origin + 0.5) / scale - 0.5;
  int first = static_cast<int>(std::floor(position));
  int weight = static_cast<int>(std::lround((position - first) * kWeightOne));
  if (weight == kWeightOne) {
    ++first;
    weight = 0;
  }
  return {first, weight};
}

// Asks for the pixels of a row, one address every `step` bytes and the last one, to be read or,
// with kForWriting, written soon.
template <int kForWriting>
void prefetch_pixels(const std::uint32_t* row, int count, std::ptrdiff_t step) {
#if defined(__GNUC__) || defined(__clang__)
  const auto* first = reinterpret_cast<const char*>(row);
  const auto bytes = static_cast<std::ptrdiff_t>(count) * static_cast<std::ptrdiff_t>(sizeof *row);
  for (std::ptrdiff_t offset = 0; offset < bytes; offset += step)
    __builtin_prefetch(first + offset, kForWriting);
  __builtin_prefetch(first + bytes - 1, kForWriting);
#endif
}

// A frame starts with no translation entries left (see ZeroedArray), and a window's pixels come
// in small pages: asking for the pages of a row a few rows ahead lets their page walks overlap
// the blending instead of stalling it.
constexpr int kRowsAhead = 4;
constexpr std::ptrdiff_t kSmallPage = 4096;

void prefetch_row(const std::uint32_t* row, int count) {
  prefetch_pixels<1>(row, count, kSmallPage);
}

// Image rows are filtered top to bottom, each once, and a row's pixels have usually left the
// nearest caches since the rendering wrote them; asking for the row two below while filtering
// one has it near by the time it is needed.
constexpr int kImageRowsAhead = 2;
constexpr std::ptrdiff_t kCacheLine = 64;

void prefetch_image_row(const std::uint32_t* row, int count) {
  prefetch_pixels<0>(row, count, kCacheLine);
}

// Whole scales this large leave the column taps too far apart for the vector filter to gain.
constexpr int kLongestPeriod = 64;

// A frame this large has mostly left the caches by the time the screen takes it, so its rows
// are streamed to memory instead of being read into the caches first. 3840 x 2160 is over it,
// 1920 x 1080 under.
constexpr std::size_t kStreamingBytes = std::size_t{8} << 20;
constexpr std::size_t kLinePixels = 64 / sizeof(std::uint32_t);
constexpr int kStripColumns = 1024;
// Filtered and spread in one pass, each filtered row is written once and read once, so the
// strips can be wider: the image rows are then read in runs long enough for the processor's
// own prefetching to follow, and the frame's rows are written in fewer pieces. Doubled, the
// image is largest and each of its rows serves only two target rows: the widest strips read
// it from end to end.
constexpr int kFusedStripColumns = 2048;
constexpr int kDoubledStripColumns = 4096;

}  // namespace

std::vector<Magnifier::Tap> Magnifier::build_taps(int image_size, double scale, int origin,
                                                  int begin, int end) {
  std::vector<Magnifier::Tap> taps;
  taps.reserve(static_cast<std::size_t>(std::max(end - begin, 0)));
  const auto edge = [&](int i) { return std::clamp(i, 0, image_size - 1); };
  for (int target = begin; target < end; ++target) {
    const RawTap tap = raw_tap(target, scale, origin);
    taps.push_back({edge(tap.first), edge(tap.first + 1), tap.weight});
  }
  return taps;
}

void Magnifier::prepare(int image_width, int image_height, double scale, int origin_x, int origin_y,
                        int target_width, int target_height, ColumnSampling sampling) {
  covered_ = {};
  column_taps_.clear();
  row_taps_.clear();
  period_ = 0;
  origin_x_ = origin_x;
  image_width_ = image_width;
  if (image_width > 0 && image_height > 0 && scale > 0.0) {
    const auto extent = [&](int size) { return static_cast<int>(std::floor(size * scale)); };
    covered_.x0 = std::clamp(origin_x, 0, target_width);
    covered_.y0 = std::clamp(origin_y, 0, target_height);
    covered_.x1 = std::clamp(origin_x + extent(image_width), covered_.x0, target_width);
    covered_.y1 = std::clamp(origin_y + extent(image_height), covered_.y0, target_height);
    column_taps_ = build_taps(image_width, scale, origin_x, covered_.x0, covered_.x1);
    row_taps_ = build_taps(image_height, scale, origin_y, covered_.y0, covered_.y1);
    if (sampling == ColumnSampling::kAny && scale == std::floor(scale) && scale <= kLongestPeriod)
      period_ = static_cast<int>(scale);
  }
  const std::size_t columns = column_taps_.size();
  // At scale 1 each covered column shows one image pixel as it is.
  identity_columns_ = period_ == 1;
  vector_taps_ = period_ > 0 && forms.filter_row && forms.spread_rows;
  doubled_ = doubling_taps();
  // At a scale of 1 the rows need no filter.
  filter_spread_ = !vector_taps_ || identity_columns_ ? nullptr
                   : doubled_                         ? forms.filter_spread_quarters
                                                      : forms.filter_spread;
  column_table_.clear();
  if (vector_taps_)
    for (const Tap& tap : column_taps_) column_table_.add(tap.first, tap.second, tap.weight);
  streaming_ = static_cast<std::size_t>(covered_.x1 - covered_.x0) *
                   static_cast<std::size_t>(covered_.y1 - covered_.y0) * sizeof(std::uint32_t) >
               kStreamingBytes;
  first_byte_weights_.resize(columns * kBytesPerPixel);
  second_byte_weights_.resize(columns * kBytesPerPixel);
  for (std::size_t i = 0; i < columns * kBytesPerPixel; ++i) {
    second_byte_weights_[i] = static_cast<std::uint16_t>(column_taps_[i / kBytesPerPixel].weight);
    first_byte_weights_[i] = static_cast<std::uint16_t>(kWeightOne - second_byte_weights_[i]);
  }
  for (FilteredRow& row : rows_) {
    row.image_row = -1;
    row.pixels.assign(columns, 0);
  }
  first_pixels_.assign(columns, 0);
  second_pixels_.assign(columns, 0);
  blended_.assign(columns, 0);
  streamed_row_.assign(streaming_ && !vector_taps_ ? columns : 0, 0);
}

// Magnified by 2 both ways, pixel centres fall a quarter of an image pixel beside the image's:
// every tap weighs 1/4 and 3/4, which the quarter blends take without weights.
bool Magnifier::doubling_taps() const {
  constexpr int kQuarter = kWeightOne / 4;
  constexpr int kThreeQuarters = kWeightOne - kQuarter;
  const auto quarter = [](const Tap& tap) {
    return tap.weight == kQuarter || tap.weight == kThreeQuarters;
  };
  return period_ == 2 && std::all_of(column_taps_.begin(), column_taps_.end(), quarter) &&
         std::all_of(row_taps_.begin(), row_taps_.end(), quarter);
}

PixelRect Magnifier::footprint(const PixelRect& rect) const {
  const Tap& left = column_taps_[rect.x0 - covered_.x0];
  const Tap& right = column_taps_[rect.x1 - 1 - covered_.x0];
  const Tap& top = row_taps_[rect.y0 - covered_.y0];
  const Tap& bottom = row_taps_[rect.y1 - 1 - covered_.y0];
  return {left.first, top.first, right.second + 1, bottom.second + 1};
}

void Magnifier::filter_columns(const std::uint32_t* image_row, int x0, int x1, FilteredRow& row) {
  const int first = x0 - covered_.x0;
  const int count = x1 - x0;
  if (count <= 0) return;
  for (int i = first; i < first + count; ++i) {
    first_pixels_[i] = image_row[column_taps_[i].first];
    second_pixels_[i] = image_row[column_taps_[i].second];
  }
  const int byte_offset = first * kBytesPerPixel;
  blend_bytes(bytes(first_pixels_.data()) + byte_offset, bytes(second_pixels_.data()) + byte_offset,
              first_byte_weights_.data() + byte_offset, second_byte_weights_.data() + byte_offset,
              bytes(row.pixels.data()) + byte_offset, count * kBytesPerPixel);
}

// Target column t shows image pixel q = (t - origin) / 2 blended 3:1 with its left neighbour
// where t - origin is even, with its right one where it is odd. The columns whose neighbour
// lies beyond the image's edge, where it repeats, go one by one; the others in pairs.
void Magnifier::double_columns(const std::uint32_t* image_row, int x0, int x1, FilteredRow& row) {
  std::uint32_t* out = row.pixels.data() - covered_.x0;  // indexed by target column
  const int last = image_width_ - 1;
  const auto one_column = [&](int t) {
    const int j = t - origin_x_;
    const int q = j / 2;
    out[t] = quarter_blend(image_row[q],
                           image_row[j % 2 == 0 ? std::max(q - 1, 0) : std::min(q + 1, last)]);
  };
  int t = x0;
  for (; t < x1 && ((t - origin_x_) % 2 != 0 || t - origin_x_ < 2); ++t) one_column(t);
  const int first_pair = (t - origin_x_) / 2;
  const int pairs = std::max(0, std::min((x1 - t) / 2, last - first_pair));
  forms.double_row(image_row + first_pair, pairs, out + t);
  for (t += 2 * pairs; t < x1; ++t) one_column(t);
}

Magnifier::FilteredRow* Magnifier::cached(int image_row) {
  for (FilteredRow& row : rows_)
    if (row.image_row == image_row) return &row;
  return nullptr;
}

// The older slot goes, unless it holds the other row of the blend.
Magnifier::FilteredRow& Magnifier::slot_for(int image_row, const FilteredRow* in_use) {
  int slot = next_row_;
  if (&rows_[slot] == in_use) slot = 1 - slot;
  next_row_ = 1 - slot;
  FilteredRow& row = rows_[slot];
  row.image_row = image_row;
  row.columns = row.pixels.data();
  return row;
}

const std::uint32_t* Magnifier::image_row(const pixels::ImageView& image, int row) const {
  const std::uint32_t* pixels = image.pixels + static_cast<std::ptrdiff_t>(row) * image.pitch;
  // Streaming stores hold the line fill buffers that the requests would wait for.
  if (!streaming_ && row + kImageRowsAhead < image.height)
    prefetch_image_row(pixels + kImageRowsAhead * image.pitch, image.width);
  return pixels;
}

const Magnifier::FilteredRow& Magnifier::filtered(const pixels::ImageView& image, int image_row,
                                                  const PixelRect& rect,
                                                  const FilteredRow* in_use) {
  if (const FilteredRow* row = cached(image_row)) return *row;
  FilteredRow& row = slot_for(image_row, in_use);
  const std::uint32_t* pixels = this->image_row(image, image_row);
  if (identity_columns_) {
    row.columns = pixels + column_taps_.front().first;
    return row;
  }
  if (doubled_)
    double_columns(pixels, rect.x0, rect.x1, row);
  else if (vector_taps_)
    forms.filter_row(pixels, image.width, column_table_.view(), rect.x0 - covered_.x0,
                     rect.x1 - covered_.x0, row.pixels.data());
  else
    filter_columns(pixels, rect.x0, rect.x1, row);
  return row;
}

// The vertical pass and the mask over `count` columns from covered column `first`, one target
// row, on the paths other than the vector one.
void Magnifier::blend_row(const FilteredRow& upper, const FilteredRow& lower, const Tap& tap,
                          int first, int count, std::uint32_t* out, MaskedPixels masked) {
  const std::uint32_t* upper_pixels = upper.columns + first;
  const std::uint32_t* lower_pixels = lower.columns + first;
  if (doubled_) {
    // The nearer row is the heavier.
    const bool upper_nearer = tap.weight < kWeightOne / 2;
    forms.quarter_rows(upper_nearer ? upper_pixels : lower_pixels,
                       upper_nearer ? lower_pixels : upper_pixels, count, out, masked);
    return;
  }
  // The blend of a row with itself is that row.
  const auto weight = static_cast<std::uint16_t>(&upper == &lower ? 0 : tap.weight);
  blend_bytes(bytes(upper_pixels), bytes(lower_pixels),
              static_cast<std::uint16_t>(kWeightOne - weight), weight, bytes(blended_.data()),
              count * kBytesPerPixel);
  mask(blended_.data(), out, count, masked);
}

int Magnifier::rows_sharing_taps(int y, int y1) {
  const Tap& tap = row_taps_[y - covered_.y0];
  int rows = 0;
  for (; rows < kSpreadRows && y + rows < y1; ++rows) {
    const Tap& next = row_taps_[y + rows - covered_.y0];
    if (next.first != tap.first || next.second != tap.second) break;
    run_weights_[rows] = static_cast<std::uint16_t>(next.weight);
  }
  return rows;
}

void Magnifier::magnify(const pixels::ImageView& image, const PixelTarget& target,
                        const PixelRect& rect, MaskedPixels masked) {
  if (rect.empty()) return;
  // A pixel kept from before must be read, which streaming would not save. The vector spread
  // streams every row from the same offset in a line.
  const bool streamed = streaming_ && masked == MaskedPixels::kBlack &&
                        target.pitch % static_cast<int>(kLinePixels) == 0;
  if (!streamed) return magnify_columns(image, target, rect, masked, false);
  // While stores stream, a load that misses the nearest cache waits for them; strips of
  // columns keep the filtered rows and the image's part of a row in it.
  const int strip = filter_spread_ == nullptr ? kStripColumns
                    : doubled_                ? kDoubledStripColumns
                                              : kFusedStripColumns;
  for (int x0 = rect.x0; x0 < rect.x1; x0 += strip)
    magnify_columns(image, target, {x0, rect.y0, std::min(x0 + strip, rect.x1), rect.y1}, masked,
                    true);
  streaming_done();
}

void Magnifier::magnify_columns(const pixels::ImageView& image, const PixelTarget& target,
                                const PixelRect& rect, MaskedPixels masked, bool streamed) {
  // Rows filtered for an earlier rectangle may not cover this one's columns.
  for (FilteredRow& row : rows_) row.image_row = -1;
  // In the caches the quarter blends are cheaper still; streamed, the spread keeps up with
  // memory and loads each block once.
  const bool spread = vector_taps_ && (streamed || !doubled_);
  const bool through_row = streamed && !spread;
  const PixelStores stores = streamed ? PixelStores::kStreamed : PixelStores::kCached;
  const int first = rect.x0 - covered_.x0;
  const int count = rect.x1 - rect.x0;
  const auto row_start = [&](int y) {
    return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0;
  };
  // Streamed rows are never read into the caches, so asking for them ahead only gets in the way.
  const auto ask_ahead = [&](int y) {
    if (!streamed && y + kRowsAhead < rect.y1) prefetch_row(row_start(y + kRowsAhead), count);
  };
  // The image columns that the rectangle reads.
  const int image_x0 = column_taps_[first].first;
  const int image_x1 = column_taps_[first + count - 1].second + 1;
  for (int y = rect.y0; y < rect.y1;) {
    const Tap& tap = row_taps_[y - covered_.y0];
    const FilteredRow& upper = filtered(image, tap.first, rect, nullptr);
    if (spread) {
      // The rows between the same two image rows, from one load of each block of them; the
      // image row after them is asked for meanwhile, where the frame streams.
      const int rows = rows_sharing_taps(y, rect.y1);
      for (int r = 0; r < rows; ++r) ask_ahead(y + r);
      const int next_row = tap.second + 1;
      const ReadAhead ahead =
          streamed && next_row < image.height
              ? ReadAhead{image.pixels + static_cast<std::ptrdiff_t>(next_row) * image.pitch +
                              image_x0,
                          image_x1 - image_x0}
              : ReadAhead{};
      // Each image row's filtered blocks serve only a few target rows, so they go straight
      // from the filter into the blends where it can.
      if (filter_spread_ != nullptr && cached(tap.second) == nullptr) {
        FilteredRow& lower = slot_for(tap.second, &upper);
        filter_spread_(image_row(image, tap.second), image.width, column_table_.view(), first,
                       first + count, upper.columns, lower.pixels.data(), run_weights_.data(), rows,
                       row_start(y) - first, target.pitch, masked, stores, ahead);
      } else {
        const FilteredRow& lower = filtered(image, tap.second, rect, &upper);
        forms.spread_rows(upper.columns + first, lower.columns + first, run_weights_.data(), rows,
                          count, row_start(y), target.pitch, masked, stores, ahead);
      }
      y += rows;
      continue;
    }
    const FilteredRow& lower = filtered(image, tap.second, rect, &upper);
    ask_ahead(y);
    std::uint32_t* out = row_start(y);
    blend_row(upper, lower, tap, first, count, through_row ? streamed_row_.data() : out, masked);
    if (through_row) forms.stream_pixels(streamed_row_.data(), out, count);
    ++y;
  }
}

}  // namespace magnify
