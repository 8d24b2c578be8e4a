/*
 * Magnifies a 0xAARRGGBB image into a target bilinearly, in 8.8 fixed point. prepare must run
 * before footprint or magnify, and again whenever the sizes, scale or origin change: it computes,
 * for each target column and row the scaled image covers, two source indices and a weight out of
 * 256. magnify filters each source row it needs horizontally into one of two cached slots, blends
 * the two slots vertically, and writes the result through an alpha mask. Rectangles given to
 * footprint and magnify must lie within covered_.
 */
#include "platform/sdl/magnifier.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// Weights are in 256ths; a tap's weight belongs to its second pixel and 256 minus it to the first.
constexpr int kWeightOne = 256;
constexpr int kBytesPerPixel = 4;
// Added before the shift by 8 so that the result rounds to nearest.
constexpr unsigned kHalfStep = kWeightOne / 2;
constexpr std::uint32_t kAlphaHighBit = 0x80000000u;  // set exactly when alpha >= 128

// The byte loops are compiled for AVX2 as well where the compiler can pick at run time.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif

using Bytes = std::uint8_t*;
using ConstBytes = const std::uint8_t*;

Bytes bytes(std::uint32_t* pixels) { return reinterpret_cast<Bytes>(pixels); }
ConstBytes bytes(const std::uint32_t* pixels) { return reinterpret_cast<ConstBytes>(pixels); }

// out = round((a * wa + b * wb) / 256), byte by byte, where wa + wb == 256: the sum stays
// within 16 bits.
VECTOR_CLONES void blend_bytes(ConstBytes __restrict a, ConstBytes __restrict b,
                 const std::uint16_t* __restrict wa, const std::uint16_t* __restrict wb,
                 Bytes __restrict out, int count) {
  // With a = 200, b = 100, wa = 192 and wb = 64: 38400 + 6400 + 128 = 44928, and 44928 >> 8 = 175.
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(a[i] * wa[i] + b[i] * wb[i] + kHalfStep) >> 8);
}

VECTOR_CLONES void blend_bytes(ConstBytes __restrict a, ConstBytes __restrict b, std::uint16_t wa,
                 std::uint16_t wb, Bytes __restrict out, int count) {
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + kHalfStep) >> 8);
}

// Where the blend's alpha is at least 128 its colour, opaque; elsewhere black, or the pixel as
// it was. (Clang cannot clone templates, hence the twins.)
VECTOR_CLONES void mask_over_black(const std::uint32_t* __restrict blended,
                                   std::uint32_t* __restrict out, int count) {
  // An alpha of 0x80 keeps the colour, made opaque; an alpha of 0x7F gives black.
  for (int i = 0; i < count; ++i)
    out[i] = (blended[i] & kAlphaHighBit) ? (blended[i] | kOpaqueBlack) : kOpaqueBlack;
}

VECTOR_CLONES void mask_over_existing(const std::uint32_t* __restrict blended,
                                      std::uint32_t* __restrict out, int count) {
  for (int i = 0; i < count; ++i)
    out[i] = (blended[i] & kAlphaHighBit) ? (blended[i] | kOpaqueBlack) : out[i];
}

}  // namespace

std::vector<Magnifier::Tap> Magnifier::build_taps(int image_size, double scale, int origin,
                                                  int begin, int end) {
  std::vector<Magnifier::Tap> taps;
  taps.reserve(static_cast<std::size_t>(std::max(end - begin, 0)));
  for (int target = begin; target < end; ++target) {
    // Position of the target pixel's centre in image pixels, measured between image centres.
    const double position = (target - origin + 0.5) / scale - 0.5;
    int first = static_cast<int>(std::floor(position));
    int weight = static_cast<int>(std::lround((position - first) * kWeightOne));
    // Rounding can reach 256 for fractions close to 1; the next pixel with weight 0 is the same
    // blend and keeps weights below 256.
    if (weight == kWeightOne) {
      ++first;
      weight = 0;
    }
    // Taps past either edge repeat the border pixel.
    const auto edge = [&](int i) { return std::clamp(i, 0, image_size - 1); };
    taps.push_back({edge(first), edge(first + 1), weight});
  }
  return taps;
}

void Magnifier::prepare(int image_width, int image_height, double scale, int origin_x,
                        int origin_y, int target_width, int target_height) {
  covered_ = {};
  column_taps_.clear();
  row_taps_.clear();
  if (image_width > 0 && image_height > 0 && scale > 0.0) {
    // Floors the scaled size: 10 pixels at scale 1.5 cover 15 target pixels.
    const auto extent = [&](int size) { return static_cast<int>(std::floor(size * scale)); };
    covered_.x0 = std::clamp(origin_x, 0, target_width);
    covered_.y0 = std::clamp(origin_y, 0, target_height);
    // Clamping x1 to at least x0 makes the covered area empty, not negative, when the image lies
    // outside the target.
    covered_.x1 = std::clamp(origin_x + extent(image_width), covered_.x0, target_width);
    covered_.y1 = std::clamp(origin_y + extent(image_height), covered_.y0, target_height);
    column_taps_ = build_taps(image_width, scale, origin_x, covered_.x0, covered_.x1);
    row_taps_ = build_taps(image_height, scale, origin_y, covered_.y0, covered_.y1);
  }
  const std::size_t columns = column_taps_.size();
  // Each column's weight is repeated for its 4 bytes, so the byte loop indexes weights and bytes
  // alike.
  first_byte_weights_.resize(columns * kBytesPerPixel);
  second_byte_weights_.resize(columns * kBytesPerPixel);
  for (std::size_t i = 0; i < columns * kBytesPerPixel; ++i) {
    second_byte_weights_[i] = static_cast<std::uint16_t>(column_taps_[i / kBytesPerPixel].weight);
    first_byte_weights_[i] = static_cast<std::uint16_t>(kWeightOne - second_byte_weights_[i]);
  }
  // Every slot is emptied, since its columns follow the new taps.
  for (FilteredRow& row : rows_) {
    row.image_row = -1;
    row.pixels.assign(columns, 0);
  }
  first_pixels_.assign(columns, 0);
  second_pixels_.assign(columns, 0);
  blended_.assign(columns, 0);
}

PixelRect Magnifier::footprint(const PixelRect& rect) const {
  const Tap& left = column_taps_[rect.x0 - covered_.x0];
  const Tap& right = column_taps_[rect.x1 - 1 - covered_.x0];
  const Tap& top = row_taps_[rect.y0 - covered_.y0];
  const Tap& bottom = row_taps_[rect.y1 - 1 - covered_.y0];
  // The bottom and right edges are exclusive, hence the + 1 on the last pixels read.
  return {left.first, top.first, right.second + 1, bottom.second + 1};
}

const Magnifier::FilteredRow& Magnifier::filtered(const ImageView& image, int image_row, int x0,
                                                  int x1, const FilteredRow* in_use) {
  // A row already filtered into a slot is used as it stands.
  for (const FilteredRow& row : rows_)
    if (row.image_row == image_row) return row;
  // The older slot goes, unless it holds the other row of the blend.
  int slot = next_row_;
  // With two slots, the one just filtered for the upper row is never overwritten by the lower row.
  if (&rows_[slot] == in_use) slot = 1 - slot;
  next_row_ = 1 - slot;
  FilteredRow& row = rows_[slot];
  row.image_row = image_row;
  const std::uint32_t* pixels = image.pixels + static_cast<std::ptrdiff_t>(image_row) * image.pitch;
  const int first = x0 - covered_.x0;
  const int count = x1 - x0;
  // Indices are counted from covered_.x0, so only the rectangle's columns are gathered and
  // blended.
  for (int i = first; i < first + count; ++i) {
    first_pixels_[i] = pixels[column_taps_[i].first];
    second_pixels_[i] = pixels[column_taps_[i].second];
  }
  const int byte_offset = first * kBytesPerPixel;
  blend_bytes(bytes(first_pixels_.data()) + byte_offset, bytes(second_pixels_.data()) + byte_offset,
              first_byte_weights_.data() + byte_offset, second_byte_weights_.data() + byte_offset,
              bytes(row.pixels.data()) + byte_offset, count * kBytesPerPixel);
  return row;
}

void Magnifier::magnify(const ImageView& image, const PixelTarget& target,
                        const PixelRect& rect, MaskedPixels masked) {
  // Rows filtered for an earlier rectangle may not cover this one's columns.
  for (FilteredRow& row : rows_) row.image_row = -1;
  const int first = rect.x0 - covered_.x0;
  const int count = rect.x1 - rect.x0;
  for (int y = rect.y0; y < rect.y1; ++y) {
    const Tap& tap = row_taps_[y - covered_.y0];
    // The upper row names no slot in use; the lower one protects the upper's slot, and where both
    // taps name one image row the lower row is the cached upper.
    const FilteredRow& upper = filtered(image, tap.first, rect.x0, rect.x1, nullptr);
    const FilteredRow& lower = filtered(image, tap.second, rect.x0, rect.x1, &upper);
    blend_bytes(bytes(upper.pixels.data() + first), bytes(lower.pixels.data() + first),
                static_cast<std::uint16_t>(kWeightOne - tap.weight),
                static_cast<std::uint16_t>(tap.weight), bytes(blended_.data() + first),
                count * kBytesPerPixel);
    std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0;
    // kKeep leaves target pixels under a low alpha as they were; otherwise they turn black.
    if (masked == MaskedPixels::kKeep)
      mask_over_existing(blended_.data() + first, out, count);
    else
      mask_over_black(blended_.data() + first, out, count);
  }
}

}  // namespace platform::sdl
