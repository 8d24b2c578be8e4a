#include "magnify/tap_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "magnify/byte_blend.h"
#include "magnify/quarter_blend_avx512.h"
#include "platform/cpu_features.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HAVE_VECTOR_VARIANTS 1
#endif

namespace platform {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kPairBytes = 2 * kBytesPerPixel;  // a pixel's channels, each with two weights
constexpr int kLanePixels = 4;                  // in a 128-bit lane
constexpr int kLaneBytes = kLanePixels / 2 * kPairBytes;

std::uint32_t blend_pixels(std::uint32_t a, std::uint32_t b, unsigned weight) {
  std::uint32_t blend = 0;
  for (int shift = 0; shift < 32; shift += 8)
    blend |= std::uint32_t{blend_byte((a >> shift) & 0xFF, (b >> shift) & 0xFF, kWeightOne - weight,
                                      weight)}
             << shift;
  return blend;
}

}  // namespace

void ColumnTapTable::clear() {
  first_.clear();
  second_.clear();
  weight_.clear();
  block_base_.clear();
  block_pattern_.clear();
  patterns_.clear();
}

void ColumnTapTable::add(int first, int second, int weight) {
  first_.push_back(first);
  second_.push_back(weight == 0 ? first : second);
  weight_.push_back(static_cast<std::uint16_t>(weight));
  if (first_.size() % kBlockColumns == 0) add_block();
}

void ColumnTapTable::add_block() {
  const std::size_t column = first_.size() - kBlockColumns;
  const std::int32_t base = first_[column];  // the lowest, as the taps only grow
  BlockPattern pattern{};
  for (int k = 0; k < kBlockColumns; ++k) {
    pattern.first[k] = first_[column + k] - base;
    pattern.second[k] = second_[column + k] - base;
    if (pattern.second[k] >= kBlockColumns) {
      block_base_.push_back(-1);
      block_pattern_.push_back(-1);
      return;
    }
    const int weight = weight_[column + k];
    const int in_lane = k % kLanePixels;
    const bool low = in_lane < kLanePixels / 2;
    const int at = (k / kLanePixels) * kLaneBytes + (in_lane % 2) * kPairBytes;
    std::uint8_t* pairs = (low ? pattern.low_pairs : pattern.high_pairs) + at;
    std::uint8_t* places = (low ? pattern.low_bytes : pattern.high_bytes) + at;
    for (int channel = 0; channel < kBytesPerPixel; ++channel) {
      pairs[2 * channel] = static_cast<std::uint8_t>(weight == 0 ? 128 : kWeightOne - weight);
      pairs[2 * channel + 1] = static_cast<std::uint8_t>(weight == 0 ? 128 : weight);
      places[2 * channel] = static_cast<std::uint8_t>(pattern.first[k] * kBytesPerPixel + channel);
      places[2 * channel + 1] =
          static_cast<std::uint8_t>(pattern.second[k] * kBytesPerPixel + channel);
    }
  }
  const auto known = std::find(patterns_.begin(), patterns_.end(), pattern);
  block_base_.push_back(base);
  block_pattern_.push_back(static_cast<std::int32_t>(known - patterns_.begin()));
  if (known == patterns_.end()) patterns_.push_back(pattern);
}

ColumnTaps ColumnTapTable::view() const {
  return {first_.data(),      second_.data(),        weight_.data(),
          block_base_.data(), block_pattern_.data(), patterns_.data()};
}

void filter_row_plain(const std::uint32_t* row, int /*width*/, const ColumnTaps& taps, int begin,
                      int end, std::uint32_t* out) {
  for (int i = begin; i < end; ++i)
    out[i] = blend_pixels(row[taps.first[i]], row[taps.second[i]], taps.weight[i]);
}

void spread_rows_plain(const std::uint32_t* upper, const std::uint32_t* lower,
                       const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                       std::ptrdiff_t pitch, MaskedPixels masked, PixelStores /*stores*/,
                       ReadAhead /*ahead*/) {
  const bool keep = masked == MaskedPixels::kKeep;
  for (int r = 0; r < rows; ++r, out += pitch)
    for (int i = 0; i < count; ++i)
      out[i] =
          masked_pixel(blend_pixels(upper[i], lower[i], weights[r]), keep ? out[i] : kOpaqueBlack);
}

void filter_spread_plain(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                         int end, const std::uint32_t* upper, std::uint32_t* lower,
                         const std::uint16_t* weights, int rows, std::uint32_t* out,
                         std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                         ReadAhead ahead) {
  if (begin >= end) return;
  filter_row_plain(row, width, taps, begin, end, lower);
  spread_rows_plain(upper + begin, lower + begin, weights, rows, end - begin, out + begin, pitch,
                    masked, stores, ahead);
}

#ifdef HAVE_VECTOR_VARIANTS

namespace {

// The sums from one multiply-add per pair of bytes: with both weights within 1..255 and the
// bytes moved down by 128, wa * (a - 128) + wb * (b - 128) == wa * a + wb * b - 32768 fits a
// signed 16-bit lane without saturating, and adding 32768 + 128 modulo 2^16 restores the
// rounded sum exactly. Unpacking and packing both work within 128-bit lanes, so the order holds.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i blend_pairs(
    __m512i pairs, __m512i weights) {
  const __m512i restore = _mm512_set1_epi16(static_cast<short>(0x8000 + kWeightOne / 2));
  return _mm512_srli_epi16(_mm512_add_epi16(_mm512_maddubs_epi16(weights, pairs), restore), 8);
}

}  // namespace

// A block of 16 columns whose pixels lie within 16 of the image row's takes them from one
// load, by two permutes; blocks that reach further (where the image is shrunk) and the columns
// before the first whole block and after the last go the plain way.
[[gnu::target("avx512f,avx512bw")]] void filter_row_avx512(const std::uint32_t* row, int width,
                                                           const ColumnTaps& taps, int begin,
                                                           int end, std::uint32_t* out) {
  constexpr int kStep = kBlockColumns;
  const int head_end = std::min(end, (begin + kStep - 1) / kStep * kStep);
  filter_row_plain(row, width, taps, begin, head_end, out);
  const __m512i down = _mm512_set1_epi8(static_cast<char>(0x80));
  // The masked permutes: the plain ones leave GCC 12 warning of an undefined input.
  const __mmask16 all = 0xFFFF;
  // Held here: the stores to `out` could otherwise change them, as far as the compiler knows.
  const std::int32_t* const block_base = taps.block_base;
  const std::int32_t* const block_pattern = taps.block_pattern;
  const BlockPattern* const patterns = taps.patterns;
  int i = head_end;
  for (; i + kStep <= end; i += kStep) {
    const int block = i / kStep;
    const int base = block_base[block];
    if (base < 0) {
      filter_row_plain(row, width, taps, i, i + kStep, out);
      continue;
    }
    const BlockPattern& pattern = patterns[block_pattern[block]];
    // Near the row's end the load stops at its last pixel, which no lane reads past. The
    // bytes move down by 128 for the multiply-add before the permutes, once for both.
    const int left = width - base;
    const auto lanes = static_cast<__mmask16>(left >= kStep ? 0xFFFF : (1u << left) - 1);
    const __m512i pixels = _mm512_xor_si512(_mm512_maskz_loadu_epi32(lanes, row + base), down);
    const __m512i a = _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.first), pixels);
    const __m512i b =
        _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.second), pixels);
    _mm512_storeu_si512(
        out + i,
        _mm512_packus_epi16(
            blend_pairs(_mm512_unpacklo_epi8(a, b), _mm512_load_si512(pattern.low_pairs)),
            blend_pairs(_mm512_unpackhi_epi8(a, b), _mm512_load_si512(pattern.high_pairs))));
  }
  filter_row_plain(row, width, taps, i, end, out);
}

namespace {

// Asks for the line of `ahead` that starts `pixel` pixels in, where it has so many.
inline void ask_for(const ReadAhead& ahead, int pixel) {
  if (pixel < ahead.count)
    _mm_prefetch(reinterpret_cast<const char*>(ahead.pixels + pixel), _MM_HINT_T0);
}

// A block of the two rows, widened to 16 bits: the upper row's channels and what the lower
// row's add to them, in the two halves that unpacking gives.
struct WideBlock {
  __m512i upper_low, upper_high, step_low, step_high;
};

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline WideBlock widen(__m512i upper,
                                                                               __m512i lower) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i upper_low = _mm512_unpacklo_epi8(upper, zero);
  const __m512i upper_high = _mm512_unpackhi_epi8(upper, zero);
  return {upper_low, upper_high, _mm512_sub_epi16(_mm512_unpacklo_epi8(lower, zero), upper_low),
          _mm512_sub_epi16(_mm512_unpackhi_epi8(lower, zero), upper_high)};
}

// (a * (256 - w) + b * w + 128) >> 8 == a + floor(((b - a) * w + 128) / 256), as a * 256 is a
// whole multiple; and the rounding high product of (b - a) and w * 128 is exactly that floor,
// (128 ((b - a) w + 128)) >> 15. Packing works within 128-bit lanes, as unpacking did.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i blend(const WideBlock& block,
                                                                             __m512i factor) {
  return _mm512_packus_epi16(
      _mm512_add_epi16(block.upper_low, _mm512_mulhrs_epi16(block.step_low, factor)),
      _mm512_add_epi16(block.upper_high, _mm512_mulhrs_epi16(block.step_high, factor)));
}

constexpr int kFactorShift = 7;

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i masked_pixels(
    __m512i blend, __m512i under) {
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(kOpaqueBlack));
  const __m512i alpha_high = _mm512_set1_epi32(static_cast<int>(kAlphaHighBit));
  return _mm512_mask_or_epi32(under, _mm512_test_epi32_mask(blend, alpha_high), blend, opaque);
}

template <bool kWhole>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i load_lanes(
    const std::uint32_t* from, __mmask16 lanes) {
  return kWhole ? _mm512_loadu_si512(from) : _mm512_maskz_loadu_epi32(lanes, from);
}

// Columns [i, i + 16) of every row, or the first `lanes` of them. Without kBlend every weight
// is 0, and the rows show the upper one.
template <bool kKeep, PixelStores kStores, bool kBlend, bool kWhole>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline void spread_block(
    const std::uint32_t* upper, const std::uint32_t* lower, const __m512i* factors, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, __mmask16 lanes) {
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(kOpaqueBlack));
  const __m512i upper_pixels = load_lanes<kWhole>(upper, lanes);
  const WideBlock block =
      kBlend ? widen(upper_pixels, load_lanes<kWhole>(lower, lanes)) : WideBlock{};
  for (int r = 0; r < rows; ++r, out += pitch) {
    const __m512i under = kKeep ? load_lanes<kWhole>(out, lanes) : opaque;
    const __m512i pixels = masked_pixels(kBlend ? blend(block, factors[r]) : upper_pixels, under);
    if (!kWhole)
      _mm512_mask_storeu_epi32(out, lanes, pixels);
    else if (kStores == PixelStores::kStreamed)
      _mm512_stream_si512(reinterpret_cast<__m512i*>(out), pixels);
    else
      _mm512_storeu_si512(out, pixels);
  }
}

template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline void spread_loop(
    const std::uint32_t* upper, const std::uint32_t* lower, const __m512i* factors, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, ReadAhead ahead) {
  constexpr int kStep = 16;
  const auto first_lanes = [](int pixels) { return static_cast<__mmask16>((1u << pixels) - 1); };
  // The pixels before the first whole register that streams, and those after the last one,
  // go in masked steps.
  const int head =
      kStores == PixelStores::kStreamed ? pixels_before_alignment(out, count, sizeof(__m512i)) : 0;
  if (head > 0)
    spread_block<kKeep, kStores, kBlend, false>(upper, lower, factors, rows, out, pitch,
                                                first_lanes(head));
  int i = head;
  // A line of 16 pixels asked for with each block.
  int asked = 0;
  for (; i + kStep <= count; i += kStep, asked += kStep) {
    ask_for(ahead, asked);
    spread_block<kKeep, kStores, kBlend, true>(upper + i, lower + i, factors, rows, out + i, pitch,
                                               0);
  }
  for (; asked < ahead.count; asked += kStep) ask_for(ahead, asked);
  if (i < count)
    spread_block<kKeep, kStores, kBlend, false>(upper + i, lower + i, factors, rows, out + i, pitch,
                                                first_lanes(count - i));
}

template <bool kKeep, PixelStores kStores>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline void spread_weighted(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, ReadAhead ahead) {
  __m512i factors[kSpreadRows];
  bool blends = false;
  for (int r = 0; r < rows; ++r) {
    factors[r] = _mm512_set1_epi16(static_cast<short>(weights[r] << kFactorShift));
    blends = blends || weights[r] != 0;
  }
  if (blends)
    spread_loop<kKeep, kStores, true>(upper, lower, factors, rows, count, out, pitch, ahead);
  else
    spread_loop<kKeep, kStores, false>(upper, lower, factors, rows, count, out, pitch, ahead);
}

}  // namespace

[[gnu::target("avx512f,avx512bw")]] void spread_rows_avx512(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  // A pixel kept from before is read anyway, which streaming would not save.
  if (masked == MaskedPixels::kKeep)
    return spread_weighted<true, PixelStores::kCached>(upper, lower, weights, rows, count, out,
                                                       pitch, ahead);
  if (stores == PixelStores::kStreamed)
    return spread_weighted<false, PixelStores::kStreamed>(upper, lower, weights, rows, count, out,
                                                          pitch, ahead);
  spread_weighted<false, PixelStores::kCached>(upper, lower, weights, rows, count, out, pitch,
                                               ahead);
}

namespace {

// A block of the fused pass's new row, filtered: its bytes, and the 16-bit halves that
// unpacking them would give.
struct FilteredBlock {
  __m512i bytes, low, high;
};

// The target rows of a fused pass, worked out once per pass.
struct RowWeights {
  __m512i factors[kSpreadRows];
  bool upper_heavy[kSpreadRows];  // of quarter weights, the upper row's is 3/4
};

// Any weights: the byte pairs are placed straight from the image pixels by one byte permute
// for each half, which the multiply-add then blends.
struct AnyWeights {
  [[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] FilteredBlock filter(
      __m512i pixels, const BlockPattern& pattern) const {
    const __m512i moved = _mm512_xor_si512(pixels, _mm512_set1_epi8(static_cast<char>(0x80)));
    // Masked, as the permutes of the row filter are.
    const __mmask64 all = ~__mmask64{0};
    const __m512i low =
        blend_pairs(_mm512_maskz_permutexvar_epi8(all, _mm512_load_si512(pattern.low_bytes), moved),
                    _mm512_load_si512(pattern.low_pairs));
    const __m512i high = blend_pairs(
        _mm512_maskz_permutexvar_epi8(all, _mm512_load_si512(pattern.high_bytes), moved),
        _mm512_load_si512(pattern.high_pairs));
    return {_mm512_packus_epi16(low, high), low, high};
  }

  struct Rows {
    WideBlock block;
    __m512i upper;
  };
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] Rows rows(__m512i upper,
                                                                    const FilteredBlock& lower)
      const {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i upper_low = _mm512_unpacklo_epi8(upper, zero);
    const __m512i upper_high = _mm512_unpackhi_epi8(upper, zero);
    return {{upper_low, upper_high, _mm512_sub_epi16(lower.low, upper_low),
             _mm512_sub_epi16(lower.high, upper_high)},
            upper};
  }
  // A row of weight 0 is the upper one as it is.
  template <bool kCopies>
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] __m512i row(const Rows& rows,
                                                                      const RowWeights& weights,
                                                                      int r) const {
    return kCopies ? rows.upper : blend(rows.block, weights.factors[r]);
  }
};

// Quarter weights: each column's pixels are placed by two permutes, and every blend is a
// quarter blend of the heavier pixel with the floor average of the two.
struct QuarterWeights {
  __mmask16 second_heavy;  // the columns whose second pixel weighs 3/4, alike in every block

  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] FilteredBlock filter(
      __m512i pixels, const BlockPattern& pattern) const {
    const __mmask16 all = 0xFFFF;
    const __m512i a = _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.first), pixels);
    const __m512i b =
        _mm512_maskz_permutexvar_epi32(all, _mm512_load_si512(pattern.second), pixels);
    const __m512i heavy = _mm512_mask_blend_epi32(second_heavy, a, b);
    const __m512i none = _mm512_setzero_si512();
    return {_mm512_avg_epu8(heavy, floor_average(a, b)), none, none};
  }

  struct Rows {
    __m512i upper, lower, average;
  };
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] Rows rows(__m512i upper,
                                                                    const FilteredBlock& lower)
      const {
    return {upper, lower.bytes, floor_average(upper, lower.bytes)};
  }
  template <bool kCopies>
  [[gnu::target("avx512f,avx512bw"), gnu::always_inline]] __m512i row(const Rows& rows,
                                                                      const RowWeights& weights,
                                                                      int r) const {
    return _mm512_avg_epu8(weights.upper_heavy[r] ? rows.upper : rows.lower, rows.average);
  }
};

// Where the blend's alpha is at least 128 its colour, opaque; elsewhere black: the alpha's top
// bit spread over the pixel picks one or the other.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i masked_black(
    __m512i blend) {
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(kOpaqueBlack));
  constexpr int kOpaqueOrBlendAndDrawn = 0xF8;  // a | (b & c)
  return _mm512_ternarylogic_epi32(opaque, blend, _mm512_maskz_srai_epi32(0xFFFF, blend, 31),
                                   kOpaqueOrBlendAndDrawn);
}

// The columns before the first whole block, those after the last and blocks whose pixels do
// not fit one register go through the two passes.
[[gnu::target("avx512f,avx512bw")]] void filter_then_spread_avx512(
    const std::uint32_t* row, int width, const ColumnTaps& taps, int begin, int end,
    const std::uint32_t* upper, std::uint32_t* lower, const std::uint16_t* weights, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  if (begin >= end) return;
  filter_row_avx512(row, width, taps, begin, end, lower);
  spread_rows_avx512(upper + begin, lower + begin, weights, rows, end - begin, out + begin, pitch,
                     masked, stores, ahead);
}

// The shape of a pass's run of target rows: how many (0 for any number, read per pass) and
// whether the first has weight 0. The low zooms' runs are known, and cost the least.
template <int kRows, bool kFirstCopies>
struct RunShape {
  static constexpr int rows(int any) { return kRows > 0 ? kRows : any; }
  static constexpr bool copies(int r) { return kFirstCopies && r == 0; }
};

template <typename Weights, typename Shape, bool kKeep, PixelStores kStores>
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline void fused_loop(
    const Weights& arithmetic, const RowWeights& row_weights, const std::uint32_t* row, int width,
    const ColumnTaps& taps, int begin, int end, const std::uint32_t* upper, std::uint32_t* lower,
    const std::uint16_t* weights, int any_rows, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, ReadAhead ahead) {
  constexpr int kStep = kBlockColumns;
  const int rows = Shape::rows(any_rows);
  const int first_block = (begin + kStep - 1) / kStep;
  const int end_block = std::max(first_block, end / kStep);
  filter_then_spread_avx512(row, width, taps, begin, std::min(end, first_block * kStep), upper,
                            lower, weights, rows, out, pitch, masked, kStores, {});
  // Held here: the stores could otherwise change them, as far as the compiler knows.
  const std::int32_t* const block_base = taps.block_base;
  const std::int32_t* const block_pattern = taps.block_pattern;
  const BlockPattern* const patterns = taps.patterns;
  int asked = 0;
  for (int block = first_block; block < end_block; ++block, asked += kStep) {
    ask_for(ahead, asked);
    const int i = block * kStep;
    const int base = block_base[block];
    if (base < 0) {
      filter_then_spread_avx512(row, width, taps, i, i + kStep, upper, lower, weights, rows, out,
                                pitch, masked, kStores, {});
      continue;
    }
    // Near the row's end the load stops at its last pixel, which no lane reads past.
    const int left = width - base;
    const __m512i pixels =
        left >= kStep ? _mm512_loadu_si512(row + base)
                      : _mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << left) - 1),
                                                 row + base);
    const FilteredBlock filtered = arithmetic.filter(pixels, patterns[block_pattern[block]]);
    _mm512_storeu_si512(lower + i, filtered.bytes);
    const auto blends = arithmetic.rows(_mm512_loadu_si512(upper + i), filtered);
    std::uint32_t* to = out + i;
    for (int r = 0; r < rows; ++r, to += pitch) {
      const __m512i blend = Shape::copies(r)
                                ? arithmetic.template row<true>(blends, row_weights, r)
                                : arithmetic.template row<false>(blends, row_weights, r);
      if (kKeep)
        _mm512_storeu_si512(to, masked_pixels(blend, _mm512_loadu_si512(to)));
      else if (kStores == PixelStores::kStreamed)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to), masked_black(blend));
      else
        _mm512_storeu_si512(to, masked_black(blend));
    }
  }
  for (; asked < ahead.count; asked += kStep) ask_for(ahead, asked);
  filter_then_spread_avx512(row, width, taps, std::max(begin, end_block * kStep), end, upper,
                            lower, weights, rows, out, pitch, masked, kStores, {});
}

template <typename Weights, typename Shape>
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline void fused_stores(
    const Weights& arithmetic, const RowWeights& row_weights, const std::uint32_t* row, int width,
    const ColumnTaps& taps, int begin, int end, const std::uint32_t* upper, std::uint32_t* lower,
    const std::uint16_t* weights, int rows, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, bool streamed, ReadAhead ahead) {
  if (masked == MaskedPixels::kKeep)
    fused_loop<Weights, Shape, true, PixelStores::kCached>(arithmetic, row_weights, row, width,
                                                           taps, begin, end, upper, lower, weights,
                                                           rows, out, pitch, masked, ahead);
  else if (streamed)
    fused_loop<Weights, Shape, false, PixelStores::kStreamed>(arithmetic, row_weights, row, width,
                                                              taps, begin, end, upper, lower,
                                                              weights, rows, out, pitch, masked,
                                                              ahead);
  else
    fused_loop<Weights, Shape, false, PixelStores::kCached>(arithmetic, row_weights, row, width,
                                                            taps, begin, end, upper, lower,
                                                            weights, rows, out, pitch, masked,
                                                            ahead);
}

template <typename Weights>
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline void fused_pass(
    const Weights& arithmetic, const std::uint32_t* row, int width, const ColumnTaps& taps,
    int begin, int end, const std::uint32_t* upper, std::uint32_t* lower,
    const std::uint16_t* weights, int rows, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, PixelStores stores, ReadAhead ahead) {
  // Streaming stores take whole lines, which the blocks must then start.
  const bool streamed = masked == MaskedPixels::kBlack && stores == PixelStores::kStreamed;
  if (streamed && reinterpret_cast<std::uintptr_t>(out) % sizeof(__m512i) != 0)
    return filter_then_spread_avx512(row, width, taps, begin, end, upper, lower, weights, rows,
                                     out, pitch, masked, stores, ahead);
  RowWeights row_weights;
  for (int r = 0; r < rows; ++r) {
    row_weights.factors[r] = _mm512_set1_epi16(static_cast<short>(weights[r] << kFactorShift));
    row_weights.upper_heavy[r] = weights[r] < kWeightOne / 2;
  }
  if (std::is_same_v<Weights, QuarterWeights> && rows == 2 && row_weights.upper_heavy[0] &&
      !row_weights.upper_heavy[1])
    return fused_stores<Weights, RunShape<2, false>>(arithmetic, row_weights, row, width, taps,
                                                     begin, end, upper, lower, weights, rows, out,
                                                     pitch, masked, streamed, ahead);
  if (std::is_same_v<Weights, AnyWeights> && rows == 3 && weights[0] == 0)
    return fused_stores<Weights, RunShape<3, true>>(arithmetic, row_weights, row, width, taps,
                                                    begin, end, upper, lower, weights, rows, out,
                                                    pitch, masked, streamed, ahead);
  if (std::is_same_v<Weights, AnyWeights> && rows == 4)
    return fused_stores<Weights, RunShape<4, false>>(arithmetic, row_weights, row, width, taps,
                                                     begin, end, upper, lower, weights, rows, out,
                                                     pitch, masked, streamed, ahead);
  fused_stores<Weights, RunShape<0, false>>(arithmetic, row_weights, row, width, taps, begin, end,
                                            upper, lower, weights, rows, out, pitch, masked,
                                            streamed, ahead);
}

}  // namespace

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] void filter_spread_avx512vbmi(
    const std::uint32_t* row, int width, const ColumnTaps& taps, int begin, int end,
    const std::uint32_t* upper, std::uint32_t* lower, const std::uint16_t* weights, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  fused_pass(AnyWeights{}, row, width, taps, begin, end, upper, lower, weights, rows, out, pitch,
             masked, stores, ahead);
}

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] void filter_spread_quarters_avx512vbmi(
    const std::uint32_t* row, int width, const ColumnTaps& taps, int begin, int end,
    const std::uint32_t* upper, std::uint32_t* lower, const std::uint16_t* weights, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
    ReadAhead ahead) {
  // Every block starts at an even column, so the heavier pixels alternate alike in all.
  QuarterWeights arithmetic{0};
  const int first_block = (begin + kBlockColumns - 1) / kBlockColumns * kBlockColumns;
  for (int k = 0; k < kBlockColumns && first_block + k < end; ++k)
    if (taps.weight[first_block + k] > kWeightOne / 2)
      arithmetic.second_heavy = static_cast<__mmask16>(arithmetic.second_heavy | (1u << k));
  fused_pass(arithmetic, row, width, taps, begin, end, upper, lower, weights, rows, out, pitch,
             masked, stores, ahead);
}

namespace {

// The 256-bit forms of the same arithmetic, each 128-bit lane as in the 512-bit ones.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blend_pairs(__m256i pairs,
                                                                       __m256i weights) {
  const __m256i restore = _mm256_set1_epi16(static_cast<short>(0x8000 + kWeightOne / 2));
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(weights, pairs), restore), 8);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i load256(const void* from) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

}  // namespace

// Each half of a block takes its pixels from one load of 8, where they fit in it.
[[gnu::target("avx2")]] void filter_row_avx2(const std::uint32_t* row, int width,
                                             const ColumnTaps& taps, int begin, int end,
                                             std::uint32_t* out) {
  constexpr int kStep = kBlockColumns;
  constexpr int kHalf = kBlockColumns / 2;
  const int head_end = std::min(end, (begin + kStep - 1) / kStep * kStep);
  filter_row_plain(row, width, taps, begin, head_end, out);
  const __m256i down = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i last_lane = _mm256_set1_epi32(kHalf - 1);
  // Held here: the stores to `out` could otherwise change them, as far as the compiler knows.
  const std::int32_t* const block_base = taps.block_base;
  const std::int32_t* const block_pattern = taps.block_pattern;
  const BlockPattern* const patterns = taps.patterns;
  int i = head_end;
  for (; i + kStep <= end; i += kStep) {
    const int base = block_base[i / kStep];
    if (base < 0) {
      filter_row_plain(row, width, taps, i, i + kStep, out);
      continue;
    }
    const BlockPattern& pattern = patterns[block_pattern[i / kStep]];
    for (int half = 0; half < 2; ++half) {
      const int column = i + half * kHalf;
      const int offset = pattern.first[half * kHalf];  // the half's lowest
      const __m256i from = _mm256_set1_epi32(offset);
      const __m256i firsts = _mm256_sub_epi32(load256(pattern.first + half * kHalf), from);
      const __m256i seconds = _mm256_sub_epi32(load256(pattern.second + half * kHalf), from);
      const int left = width - base - offset;
      if (left < kHalf || _mm256_movemask_epi8(_mm256_cmpgt_epi32(seconds, last_lane)) != 0) {
        filter_row_plain(row, width, taps, column, column + kHalf, out);
        continue;
      }
      const __m256i pixels = _mm256_xor_si256(load256(row + base + offset), down);
      const __m256i a = _mm256_permutevar8x32_epi32(pixels, firsts);
      const __m256i b = _mm256_permutevar8x32_epi32(pixels, seconds);
      const int pairs = half * 2 * kLaneBytes;  // the half's two lanes
      _mm256_storeu_si256(
          reinterpret_cast<__m256i*>(out + column),
          _mm256_packus_epi16(
              blend_pairs(_mm256_unpacklo_epi8(a, b), load256(pattern.low_pairs + pairs)),
              blend_pairs(_mm256_unpackhi_epi8(a, b), load256(pattern.high_pairs + pairs))));
    }
  }
  filter_row_plain(row, width, taps, i, end, out);
}

namespace {

// Eight pixels of the two rows, widened as in widen() above.
struct WideHalf {
  __m256i upper, upper_low, upper_high, step_low, step_high;
};

[[gnu::target("avx2"), gnu::always_inline]] inline WideHalf widen_half(const std::uint32_t* upper,
                                                                       const std::uint32_t* lower,
                                                                       bool blends) {
  const __m256i zero = _mm256_setzero_si256();
  WideHalf half{load256(upper), {}, {}, {}, {}};
  if (!blends) return half;
  const __m256i lower_pixels = load256(lower);
  half.upper_low = _mm256_unpacklo_epi8(half.upper, zero);
  half.upper_high = _mm256_unpackhi_epi8(half.upper, zero);
  half.step_low = _mm256_sub_epi16(_mm256_unpacklo_epi8(lower_pixels, zero), half.upper_low);
  half.step_high = _mm256_sub_epi16(_mm256_unpackhi_epi8(lower_pixels, zero), half.upper_high);
  return half;
}

template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx2"), gnu::always_inline]] inline void store_half(const WideHalf& half,
                                                                   __m256i factor,
                                                                   std::uint32_t* out) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaqueBlack));
  const __m256i blend =
      kBlend ? _mm256_packus_epi16(
                   _mm256_add_epi16(half.upper_low, _mm256_mulhrs_epi16(half.step_low, factor)),
                   _mm256_add_epi16(half.upper_high, _mm256_mulhrs_epi16(half.step_high, factor)))
             : half.upper;
  // The alpha's top bit spread over the pixel keeps the blend or what is under it.
  const __m256i drawn = _mm256_srai_epi32(blend, 31);
  const __m256i pixels =
      kKeep ? _mm256_blendv_epi8(load256(out), _mm256_or_si256(blend, opaque), drawn)
            : _mm256_or_si256(opaque, _mm256_and_si256(blend, drawn));
  if (kStores == PixelStores::kStreamed)
    _mm256_stream_si256(reinterpret_cast<__m256i*>(out), pixels);
  else
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
}

// A line of 16 columns of every row, both halves of a row's line one after the other: a
// streamed line left half written while others are begun may go to memory in parts, which
// costs many times a whole one.
template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx2"), gnu::always_inline]] inline void spread_block_avx2(
    const std::uint32_t* upper, const std::uint32_t* lower, const __m256i* factors, int rows,
    std::uint32_t* out, std::ptrdiff_t pitch) {
  constexpr int kHalf = 8;
  const WideHalf left = widen_half(upper, lower, kBlend);
  const WideHalf right = widen_half(upper + kHalf, lower + kHalf, kBlend);
  for (int r = 0; r < rows; ++r, out += pitch) {
    store_half<kKeep, kStores, kBlend>(left, factors[r], out);
    store_half<kKeep, kStores, kBlend>(right, factors[r], out + kHalf);
  }
}

template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::target("avx2"), gnu::always_inline]] inline void spread_loop_avx2(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights,
    const __m256i* factors, int rows, int count, std::uint32_t* out, std::ptrdiff_t pitch,
    MaskedPixels masked, ReadAhead ahead) {
  constexpr int kStep = 16;
  // The pixels before the first whole line that streams, and those after the last one, go the
  // plain way.
  const int head = kStores == PixelStores::kStreamed ? pixels_before_alignment(out, count, 64) : 0;
  spread_rows_plain(upper, lower, weights, rows, head, out, pitch, masked, kStores, {});
  int i = head;
  int asked = 0;
  for (; i + kStep <= count; i += kStep, asked += kStep) {
    ask_for(ahead, asked);
    spread_block_avx2<kKeep, kStores, kBlend>(upper + i, lower + i, factors, rows, out + i, pitch);
  }
  for (; asked < ahead.count; asked += kStep) ask_for(ahead, asked);
  spread_rows_plain(upper + i, lower + i, weights, rows, count - i, out + i, pitch, masked, kStores,
                    {});
}

template <bool kKeep, PixelStores kStores>
[[gnu::target("avx2"), gnu::always_inline]] inline void spread_weighted_avx2(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, ReadAhead ahead) {
  __m256i factors[kSpreadRows];
  bool blends = false;
  for (int r = 0; r < rows; ++r) {
    factors[r] = _mm256_set1_epi16(static_cast<short>(weights[r] << kFactorShift));
    blends = blends || weights[r] != 0;
  }
  if (blends)
    spread_loop_avx2<kKeep, kStores, true>(upper, lower, weights, factors, rows, count, out, pitch,
                                           masked, ahead);
  else
    spread_loop_avx2<kKeep, kStores, false>(upper, lower, weights, factors, rows, count, out, pitch,
                                            masked, ahead);
}

}  // namespace

[[gnu::target("avx2")]] void spread_rows_avx2(const std::uint32_t* upper,
                                              const std::uint32_t* lower,
                                              const std::uint16_t* weights, int rows, int count,
                                              std::uint32_t* out, std::ptrdiff_t pitch,
                                              MaskedPixels masked, PixelStores stores,
                                              ReadAhead ahead) {
  if (masked == MaskedPixels::kKeep)
    return spread_weighted_avx2<true, PixelStores::kCached>(upper, lower, weights, rows, count, out,
                                                            pitch, masked, ahead);
  if (stores == PixelStores::kStreamed)
    return spread_weighted_avx2<false, PixelStores::kStreamed>(upper, lower, weights, rows, count,
                                                               out, pitch, masked, ahead);
  spread_weighted_avx2<false, PixelStores::kCached>(upper, lower, weights, rows, count, out, pitch,
                                                    masked, ahead);
}

FilterRow filter_row_here() {
  static const FilterRow variant =
      fastest_variant(filter_row_avx512, filter_row_avx2, filter_row_plain);
  return variant;
}

SpreadRows spread_rows_here() {
  static const SpreadRows variant =
      fastest_variant(spread_rows_avx512, spread_rows_avx2, spread_rows_plain);
  return variant;
}

FilterSpread filter_spread_here() {
  static const FilterSpread variant = cpu_has_avx512vbmi() ? filter_spread_avx512vbmi : nullptr;
  return variant;
}

FilterSpread filter_spread_quarters_here() {
  static const FilterSpread variant =
      cpu_has_avx512vbmi() ? filter_spread_quarters_avx512vbmi : nullptr;
  return variant;
}

bool tap_rows_vectorised_here() { return cpu_has_avx2(); }

#else

// No vector variants here; the processor queries all answer no.
void filter_row_avx2(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                     int end, std::uint32_t* out) {
  filter_row_plain(row, width, taps, begin, end, out);
}
void filter_row_avx512(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                       int end, std::uint32_t* out) {
  filter_row_plain(row, width, taps, begin, end, out);
}
void spread_rows_avx2(const std::uint32_t* upper, const std::uint32_t* lower,
                      const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                      std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                      ReadAhead ahead) {
  spread_rows_plain(upper, lower, weights, rows, count, out, pitch, masked, stores, ahead);
}
void spread_rows_avx512(const std::uint32_t* upper, const std::uint32_t* lower,
                        const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                        std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                        ReadAhead ahead) {
  spread_rows_plain(upper, lower, weights, rows, count, out, pitch, masked, stores, ahead);
}

void filter_spread_avx512vbmi(const std::uint32_t* row, int width, const ColumnTaps& taps,
                              int begin, int end, const std::uint32_t* upper,
                              std::uint32_t* lower, const std::uint16_t* weights, int rows,
                              std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked,
                              PixelStores stores, ReadAhead ahead) {
  filter_spread_plain(row, width, taps, begin, end, upper, lower, weights, rows, out, pitch,
                      masked, stores, ahead);
}
void filter_spread_quarters_avx512vbmi(const std::uint32_t* row, int width,
                                       const ColumnTaps& taps, int begin, int end,
                                       const std::uint32_t* upper, std::uint32_t* lower,
                                       const std::uint16_t* weights, int rows,
                                       std::uint32_t* out, std::ptrdiff_t pitch,
                                       MaskedPixels masked, PixelStores stores, ReadAhead ahead) {
  filter_spread_plain(row, width, taps, begin, end, upper, lower, weights, rows, out, pitch,
                      masked, stores, ahead);
}

FilterRow filter_row_here() { return filter_row_plain; }
SpreadRows spread_rows_here() { return spread_rows_plain; }
FilterSpread filter_spread_here() { return nullptr; }
FilterSpread filter_spread_quarters_here() { return nullptr; }
bool tap_rows_vectorised_here() { return false; }

#endif

}  // namespace platform
