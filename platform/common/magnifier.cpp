#include "platform/common/magnifier.h"

#include <algorithm>
#include <cmath>

#include "platform/common/pixel_mask.h"
#include "platform/common/quarter_blend.h"
#include "platform/cpu_features.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

constexpr int kWeightOne = 256;
constexpr int kBytesPerPixel = 4;
constexpr unsigned kHalfStep = kWeightOne / 2;

using Bytes = std::uint8_t*;
using ConstBytes = const std::uint8_t*;

Bytes bytes(std::uint32_t* pixels) { return reinterpret_cast<Bytes>(pixels); }
ConstBytes bytes(const std::uint32_t* pixels) { return reinterpret_cast<ConstBytes>(pixels); }

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HAVE_AVX2_VARIANTS 1
#endif

// Each plain loop below is also compiled for AVX2, by inlining it into a variant of that
// target, and the processor's variant is chosen once.
template <auto kLoop, typename... Args>
void plain_variant(Args... args) {
  kLoop(args...);
}

#ifdef HAVE_AVX2_VARIANTS
template <auto kLoop, typename... Args>
[[gnu::target("avx2")]] void avx2_variant(Args... args) {
  kLoop(args...);
}
#endif

template <auto kLoop, typename... Args>
void run_loop(Args... args) {
  using Variant = void (*)(Args...);
#ifdef HAVE_AVX2_VARIANTS
  static const Variant variant =
      cpu_has_avx2() ? avx2_variant<kLoop, Args...> : plain_variant<kLoop, Args...>;
#else
  static const Variant variant = plain_variant<kLoop, Args...>;
#endif
  variant(args...);
}

// out = round((a * wa + b * wb) / 256), byte by byte, where wa + wb == 256: the sum stays
// within 16 bits.
[[gnu::always_inline]] inline void blend_weighted_loop(ConstBytes __restrict a,
                                                       ConstBytes __restrict b,
                                                       const std::uint16_t* __restrict wa,
                                                       const std::uint16_t* __restrict wb,
                                                       Bytes __restrict out, int count) {
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(a[i] * wa[i] + b[i] * wb[i] + kHalfStep) >> 8);
}

void blend_bytes(ConstBytes a, ConstBytes b, const std::uint16_t* wa, const std::uint16_t* wb,
                 Bytes out, int count) {
  run_loop<blend_weighted_loop>(a, b, wa, wb, out, count);
}

[[gnu::always_inline]] inline void blend_constant_loop(ConstBytes __restrict a,
                                                       ConstBytes __restrict b, std::uint16_t wa,
                                                       std::uint16_t wb, Bytes __restrict out,
                                                       int count) {
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + kHalfStep) >> 8);
}

#ifdef HAVE_AVX2_VARIANTS
// The same sums from one multiply-add per pair of bytes: with both weights within 1..255 and
// the bytes moved down by 128, wa * (a - 128) + wb * (b - 128) == wa * a + wb * b - 32768 fits
// a signed 16-bit lane without saturating, and adding 32768 + 128 modulo 2^16 restores the
// rounded sum exactly. Unpacking and packing both work within 128-bit lanes, so the order holds.
[[gnu::target("avx2")]] inline __m256i load_bytes(ConstBytes from) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

[[gnu::target("avx2")]] inline __m256i blend_pairs(__m256i pairs, __m256i weights) {
  const __m256i restore = _mm256_set1_epi16(static_cast<short>(0x8000 + kHalfStep));
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(weights, pairs), restore), 8);
}

[[gnu::target("avx2")]] void blend_constant_avx2(ConstBytes __restrict a,
                                                 ConstBytes __restrict b, std::uint16_t wa,
                                                 std::uint16_t wb, Bytes __restrict out,
                                                 int count) {
  const __m256i weights = _mm256_set1_epi16(static_cast<short>(wa | (wb << 8)));
  const __m256i down = _mm256_set1_epi8(static_cast<char>(0x80));
  constexpr int kStep = 32;
  if (count < kStep) return blend_constant_loop(a, b, wa, wb, out, count);
  // The last step ends at the end, overlapping the one before: it writes the same values again.
  for (int step = 0; step < count; step += kStep) {
    const int i = std::min(step, count - kStep);
    const __m256i va = _mm256_xor_si256(load_bytes(a + i), down);
    const __m256i vb = _mm256_xor_si256(load_bytes(b + i), down);
    const __m256i low = blend_pairs(_mm256_unpacklo_epi8(va, vb), weights);
    const __m256i high = blend_pairs(_mm256_unpackhi_epi8(va, vb), weights);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
}
#endif

void blend_bytes(ConstBytes a, ConstBytes b, std::uint16_t wa, std::uint16_t wb, Bytes out,
                 int count) {
  // (a * 256 + 128) >> 8 == a: a zero weight copies, and the vector form needs weights < 256.
  if (wb == 0 || wa == 0) {
    std::copy_n(wb == 0 ? a : b, count, out);
    return;
  }
#ifdef HAVE_AVX2_VARIANTS
  static const bool avx2 = cpu_has_avx2();
  if (avx2) return blend_constant_avx2(a, b, wa, wb, out, count);
#endif
  blend_constant_loop(a, b, wa, wb, out, count);
}

template <bool kKeep>
[[gnu::always_inline]] inline void mask_loop(const std::uint32_t* __restrict blended,
                                             std::uint32_t* __restrict out, int count) {
  for (int i = 0; i < count; ++i) out[i] = masked_pixel(blended[i], kKeep ? out[i] : kOpaqueBlack);
}

void mask(const std::uint32_t* blended, std::uint32_t* out, int count, MaskedPixels masked) {
  if (masked == MaskedPixels::kKeep)
    run_loop<mask_loop<true>>(blended, out, count);
  else
    run_loop<mask_loop<false>>(blended, out, count);
}

// Target pixel q * period + r takes phase r's pixel q, masked. A constant period lets the
// compiler turn the inner loop into shuffles.
template <int kPeriod, bool kKeep>
[[gnu::always_inline]] inline void spread_periods(const std::uint32_t* __restrict phases,
                                                  int blocks, int period,
                                                  std::uint32_t* __restrict out) {
  const int n = kPeriod > 0 ? kPeriod : period;
  for (int q = 0; q < blocks; ++q)
    for (int r = 0; r < n; ++r) {
      std::uint32_t& pixel = out[q * n + r];
      pixel = masked_pixel(phases[r * blocks + q], kKeep ? pixel : kOpaqueBlack);
    }
}

template <bool kKeep>
[[gnu::always_inline]] inline void spread_loop(const std::uint32_t* __restrict phases,
                                               int blocks, int period,
                                               std::uint32_t* __restrict out) {
  switch (period) {
    case 1: return spread_periods<1, kKeep>(phases, blocks, period, out);
    case 2: return spread_periods<2, kKeep>(phases, blocks, period, out);
    case 3: return spread_periods<3, kKeep>(phases, blocks, period, out);
    case 4: return spread_periods<4, kKeep>(phases, blocks, period, out);
    default: return spread_periods<0, kKeep>(phases, blocks, period, out);
  }
}

void spread(const std::uint32_t* phases, int blocks, int period, std::uint32_t* out,
            MaskedPixels masked) {
  if (masked == MaskedPixels::kKeep)
    run_loop<spread_loop<true>>(phases, blocks, period, out);
  else
    run_loop<spread_loop<false>>(phases, blocks, period, out);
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

const DoubleRow double_row = double_row_here();
const QuarterRows quarter_rows = quarter_rows_here();

// Whole scales this large would leave too few periods per row to gain anything.
constexpr int kLongestPeriod = 64;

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

void Magnifier::prepare(int image_width, int image_height, double scale, int origin_x,
                        int origin_y, int target_width, int target_height,
                        ColumnSampling sampling) {
  covered_ = {};
  column_taps_.clear();
  row_taps_.clear();
  period_ = 0;
  doubled_ = false;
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
  if (period_ > 0) {
    phase_offsets_.clear();
    phase_weights_.clear();
    for (int r = 0; r < period_; ++r) {
      const RawTap tap = raw_tap(r, scale, 0);
      phase_offsets_.push_back(tap.first);
      phase_weights_.push_back(static_cast<std::uint16_t>(tap.weight));
    }
    if (!periodic_taps(image_width, origin_x)) period_ = 0;
    doubled_ = doubling_taps();
    const auto [low, high] = std::minmax_element(phase_offsets_.begin(), phase_offsets_.end());
    pad_left_ = std::max(0, -*low);
    pad_right_ = std::max(0, *high + 1);
  }
  padded_row_.assign(period_ > 0 && !doubled_ ? image_width + pad_left_ + pad_right_ : 0, 0);
  first_byte_weights_.resize(columns * kBytesPerPixel);
  second_byte_weights_.resize(columns * kBytesPerPixel);
  for (std::size_t i = 0; i < columns * kBytesPerPixel; ++i) {
    second_byte_weights_[i] = static_cast<std::uint16_t>(column_taps_[i / kBytesPerPixel].weight);
    first_byte_weights_[i] = static_cast<std::uint16_t>(kWeightOne - second_byte_weights_[i]);
  }
  const std::size_t phase_pixels = period_ > 0 ? columns : 0;
  for (FilteredRow& row : rows_) {
    row.image_row = -1;
    row.pixels.assign(columns, 0);
    row.phases.assign(phase_pixels, 0);
  }
  first_pixels_.assign(columns, 0);
  second_pixels_.assign(columns, 0);
  blended_.assign(columns, 0);
  blended_phases_.assign(phase_pixels, 0);
}

// The periodic path reads phase r of period q from image pixels q + offset and the next with
// the phase's weight; that equals the general path wherever every built tap is exactly this,
// clamped, which is checked rather than trusted to the floating-point arithmetic.
bool Magnifier::periodic_taps(int image_width, int origin_x) const {
  const auto edge = [&](int i) { return std::clamp(i, 0, image_width - 1); };
  for (std::size_t i = 0; i < column_taps_.size(); ++i) {
    const int j = covered_.x0 + static_cast<int>(i) - origin_x;  // >= 0
    const int q = j / period_;
    const int r = j % period_;
    const Tap& tap = column_taps_[i];
    if (tap.first != edge(q + phase_offsets_[r]) || tap.second != edge(q + phase_offsets_[r] + 1) ||
        tap.weight != phase_weights_[r])
      return false;
  }
  return true;
}

// Magnified by 2 both ways, pixel centres fall a quarter of an image pixel beside the image's:
// every tap weighs 1/4 and 3/4, which the quarter blends take without weights.
bool Magnifier::doubling_taps() const {
  constexpr int kQuarter = kWeightOne / 4;
  constexpr int kThreeQuarters = kWeightOne - kQuarter;
  if (period_ != 2 || phase_offsets_ != std::vector<int>{-1, 0} ||
      phase_weights_ != std::vector<std::uint16_t>{kThreeQuarters, kQuarter})
    return false;
  return std::all_of(row_taps_.begin(), row_taps_.end(), [](const Tap& tap) {
    return tap.weight == kQuarter || tap.weight == kThreeQuarters;
  });
}

Magnifier::Inner Magnifier::inner_columns(const PixelRect& rect) const {
  Inner inner{rect.x1, rect.x1, 0, 0};
  if (period_ == 0) return inner;
  // Whole periods inside the rectangle; their clamped taps read the padded row.
  const int first = (rect.x0 - origin_x_ + period_ - 1) / period_;
  const int end = (rect.x1 - origin_x_) / period_;
  if (end <= first) return inner;
  return {origin_x_ + first * period_, origin_x_ + end * period_, first, end - first};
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
  double_row(image_row + first_pair, pairs, out + t);
  for (t += 2 * pairs; t < x1; ++t) one_column(t);
}

const Magnifier::FilteredRow& Magnifier::filtered(const ImageView& image, int image_row,
                                                  const PixelRect& rect, const Inner& inner,
                                                  const FilteredRow* in_use) {
  for (const FilteredRow& row : rows_)
    if (row.image_row == image_row) return row;
  // The older slot goes, unless it holds the other row of the blend.
  int slot = next_row_;
  if (&rows_[slot] == in_use) slot = 1 - slot;
  next_row_ = 1 - slot;
  FilteredRow& row = rows_[slot];
  row.image_row = image_row;
  const std::uint32_t* pixels = image.pixels + static_cast<std::ptrdiff_t>(image_row) * image.pitch;
  if (image_row + kImageRowsAhead < image.height)
    prefetch_image_row(pixels + kImageRowsAhead * image.pitch, image.width);
  if (doubled_) {
    double_columns(pixels, rect.x0, rect.x1, row);
    return row;
  }
  filter_columns(pixels, rect.x0, inner.x0, row);
  filter_columns(pixels, inner.x1, rect.x1, row);
  if (inner.blocks == 0) return row;
  // The outer pixels repeated beyond the edges stand for the clamped taps.
  std::fill_n(padded_row_.begin(), pad_left_, pixels[0]);
  std::copy_n(pixels, image_width_, padded_row_.begin() + pad_left_);
  std::fill_n(padded_row_.end() - pad_right_, pad_right_, pixels[image_width_ - 1]);
  for (int r = 0; r < period_; ++r) {
    const std::uint32_t* run =
        padded_row_.data() + pad_left_ + inner.first_block + phase_offsets_[r];
    blend_bytes(bytes(run), bytes(run + 1),
                static_cast<std::uint16_t>(kWeightOne - phase_weights_[r]), phase_weights_[r],
                bytes(row.phases.data() + static_cast<std::ptrdiff_t>(r) * inner.blocks),
                inner.blocks * kBytesPerPixel);
  }
  return row;
}

// The vertical pass and the mask over target columns [x0, x1) outside the inner ones.
void Magnifier::blend_columns(const FilteredRow& upper, const FilteredRow& lower, const Tap& tap,
                              int x0, int x1, std::uint32_t* out, MaskedPixels masked) {
  const int first = x0 - covered_.x0;
  const int count = x1 - x0;
  if (count <= 0) return;
  blend_bytes(bytes(upper.pixels.data() + first), bytes(lower.pixels.data() + first),
              static_cast<std::uint16_t>(kWeightOne - tap.weight),
              static_cast<std::uint16_t>(tap.weight), bytes(blended_.data() + first),
              count * kBytesPerPixel);
  mask(blended_.data() + first, out + x0, count, masked);
}

void Magnifier::magnify(const ImageView& image, const PixelTarget& target,
                        const PixelRect& rect, MaskedPixels masked) {
  // Rows filtered for an earlier rectangle may not cover this one's columns.
  for (FilteredRow& row : rows_) row.image_row = -1;
  const Inner inner = inner_columns(rect);
  if (doubled_) return magnify_doubled(image, target, rect, inner, masked);
  const int phase_pixels = inner.blocks * period_;
  for (int y = rect.y0; y < rect.y1; ++y) {
    const Tap& tap = row_taps_[y - covered_.y0];
    const FilteredRow& upper = filtered(image, tap.first, rect, inner, nullptr);
    const FilteredRow& lower = filtered(image, tap.second, rect, inner, &upper);
    std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    if (y + kRowsAhead < rect.y1)
      prefetch_row(out + kRowsAhead * target.pitch + rect.x0, rect.x1 - rect.x0);
    blend_columns(upper, lower, tap, rect.x0, inner.x0, out, masked);
    blend_columns(upper, lower, tap, inner.x1, rect.x1, out, masked);
    if (inner.blocks == 0) continue;
    // The blend of a row with itself, or with a zero weight, is that row.
    const std::uint32_t* phases = upper.phases.data();
    if (&upper != &lower && tap.weight != 0) {
      blend_bytes(bytes(upper.phases.data()), bytes(lower.phases.data()),
                  static_cast<std::uint16_t>(kWeightOne - tap.weight),
                  static_cast<std::uint16_t>(tap.weight), bytes(blended_phases_.data()),
                  phase_pixels * kBytesPerPixel);
      phases = blended_phases_.data();
    }
    spread(phases, inner.blocks, period_, out + inner.x0, masked);
  }
}

// Each target row blends its two doubled image rows 3:1, the nearer one heavier, and masks the
// blend into the target in the same pass.
void Magnifier::magnify_doubled(const ImageView& image, const PixelTarget& target,
                                const PixelRect& rect, const Inner& inner, MaskedPixels masked) {
  const int first = rect.x0 - covered_.x0;
  for (int y = rect.y0; y < rect.y1; ++y) {
    const Tap& tap = row_taps_[y - covered_.y0];
    const FilteredRow& upper = filtered(image, tap.first, rect, inner, nullptr);
    const FilteredRow& lower = filtered(image, tap.second, rect, inner, &upper);
    const bool upper_nearer = tap.weight < kWeightOne / 2;
    const FilteredRow& heavy = upper_nearer ? upper : lower;
    const FilteredRow& light = upper_nearer ? lower : upper;
    std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0;
    if (y + kRowsAhead < rect.y1) prefetch_row(out + kRowsAhead * target.pitch, rect.x1 - rect.x0);
    quarter_rows(heavy.pixels.data() + first, light.pixels.data() + first, rect.x1 - rect.x0, out,
                 masked);
  }
}

}  // namespace platform
