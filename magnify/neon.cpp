// The NEON forms of the magnifier's passes, each equal bit for bit to its plain form.
#include <arm_neon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "magnify/byte_blend.h"
#include "magnify/byte_loops.h"
#include "magnify/byte_rows.h"
#include "magnify/forms.h"
#include "magnify/pixel_mask.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend.h"
#include "magnify/tap_rows.h"

namespace magnify {

namespace {

constexpr int kRegisterPixels = 4;  // in one 128-bit register
constexpr int kRegisterBytes = 16;
constexpr int kLinePixels = 16;  // in one 64-byte line
constexpr std::size_t kLineBytes = 64;
constexpr int kByteShift = 8;  // the 1/256 steps of the weights

[[gnu::always_inline]] inline uint8x16_t load_bytes(const std::uint32_t* from) {
  return vld1q_u8(reinterpret_cast<const std::uint8_t*>(from));
}

// Every bit of a pixel set where its alpha's top bit is.
[[gnu::always_inline]] inline uint32x4_t drawn(uint32x4_t blend) {
  return vreinterpretq_u32_s32(vshrq_n_s32(vreinterpretq_s32_u32(blend), 31));
}

// The blend, opaque, where its alpha is at least 128; elsewhere black, or the pixel `under`.
template <bool kKeep>
[[gnu::always_inline]] inline uint32x4_t masked_pixels(uint32x4_t blend,
                                                       const std::uint32_t* under) {
  const uint32x4_t opaque = vdupq_n_u32(kOpaqueBlack);
  if constexpr (kKeep) return vbslq_u32(drawn(blend), vorrq_u32(blend, opaque), vld1q_u32(under));
  return vorrq_u32(opaque, vandq_u32(blend, drawn(blend)));
}

// What a streamed line writes, as the compiler is told.
struct Line {
  std::uint32_t pixels[kLinePixels];
};

// A line of pixels written past the caches, by the pair stores' non-temporal form, which the
// intrinsics do not offer.
[[gnu::always_inline]] inline void stream_line(std::uint32_t* to, const uint32x4x4_t& pixels) {
  asm volatile("stnp %q1, %q2, [%5]\n\tstnp %q3, %q4, [%5, #32]"
               : "=m"(*reinterpret_cast<Line*>(to))
               : "w"(pixels.val[0]), "w"(pixels.val[1]), "w"(pixels.val[2]), "w"(pixels.val[3]),
                 "r"(to));
}

// The sums a * wa + b * wb of each pair of bytes, with both weights within 1..255: the sum
// stays within 16 bits.
[[gnu::always_inline]] inline uint16x8_t pair_sums(uint8x16_t pairs, uint8x16_t weights) {
  return vpaddq_u16(vmull_u8(vget_low_u8(pairs), vget_low_u8(weights)),
                    vmull_high_u8(pairs, weights));
}

// (sum + 128) >> 8 of each sum, narrowed to bytes: the rounding of blend_byte().
[[gnu::always_inline]] inline uint8x16_t rounded_bytes(uint16x8_t low, uint16x8_t high) {
  return vrshrn_high_n_u16(vrshrn_n_u16(low, kByteShift), high, kByteShift);
}

// A block of 16 columns whose pixels lie within 16 of the image row's takes them from one load
// of four registers, and table lookups place each column's two pixels byte by byte beside
// their weights. The columns before the first whole block and after the last, blocks that
// reach further (where the image is shrunk) and those whose load would pass the row's end go
// the plain way.
void filter_row_neon(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                     int end, std::uint32_t* out) {
  constexpr int kStep = kBlockColumns;
  constexpr int kLanes = kBlockColumns / kRegisterPixels;
  const int head_end = std::min(end, (begin + kStep - 1) / kStep * kStep);
  filter_row_plain(row, width, taps, begin, head_end, out);
  // Held here: the stores to `out` could otherwise change them, as far as the compiler knows.
  const std::int32_t* const block_base = taps.block_base;
  const std::int32_t* const block_pattern = taps.block_pattern;
  const BlockPattern* const patterns = taps.patterns;
  int i = head_end;
  for (; i + kStep <= end; i += kStep) {
    const int base = block_base[i / kStep];
    if (base < 0 || width - base < kStep) {
      filter_row_plain(row, width, taps, i, i + kStep, out);
      continue;
    }
    const BlockPattern& pattern = patterns[block_pattern[i / kStep]];
    const uint8x16x4_t pixels = vld1q_u8_x4(reinterpret_cast<const std::uint8_t*>(row + base));
    for (int lane = 0; lane < kLanes; ++lane) {
      const int at = lane * kLanePairBytes;
      const uint16x8_t low = pair_sums(vqtbl4q_u8(pixels, vld1q_u8(pattern.low_bytes + at)),
                                       vld1q_u8(pattern.low_pairs + at));
      const uint16x8_t high = pair_sums(vqtbl4q_u8(pixels, vld1q_u8(pattern.high_bytes + at)),
                                        vld1q_u8(pattern.high_pairs + at));
      vst1q_u8(reinterpret_cast<std::uint8_t*>(out + i + lane * kRegisterPixels),
               rounded_bytes(low, high));
    }
  }
  filter_row_plain(row, width, taps, i, end, out);
}

constexpr int kBlockRegisters = kLinePixels / kRegisterPixels;

// A line of 16 pixels of the two rows, in 16-bit halves: the upper row's bytes moved up by 8
// bits, and the lower one's less the upper one's. Then u * (256 - w) + l * w is
// (u << 8) + (l - u) * w, one multiply-add a row; modulo 2^16 it is exact, as the sum itself
// stays within 16 bits.
struct WideLine {
  uint16x8_t upper[2 * kBlockRegisters];
  uint16x8_t step[2 * kBlockRegisters];
};

[[gnu::always_inline]] inline WideLine widen(const std::uint32_t* upper,
                                             const std::uint32_t* lower) {
  WideLine line;
  for (int q = 0; q < kBlockRegisters; ++q) {
    const uint8x16_t u = load_bytes(upper + q * kRegisterPixels);
    const uint8x16_t l = load_bytes(lower + q * kRegisterPixels);
    line.upper[2 * q] = vshll_n_u8(vget_low_u8(u), kByteShift);
    line.upper[2 * q + 1] = vshll_high_n_u8(u, kByteShift);
    line.step[2 * q] = vsubl_u8(vget_low_u8(l), vget_low_u8(u));
    line.step[2 * q + 1] = vsubl_high_u8(l, u);
  }
  return line;
}

// Without kBlend every weight is 0, and the rows show the upper one.
template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::always_inline]] inline void spread_line(const std::uint32_t* upper,
                                               const std::uint32_t* lower,
                                               const std::uint16_t* weights, int rows,
                                               std::uint32_t* out, std::ptrdiff_t pitch) {
  const WideLine line = kBlend ? widen(upper, lower) : WideLine{};
  const uint32x4x4_t upper_pixels = vld1q_u32_x4(upper);
  for (int r = 0; r < rows; ++r, out += pitch) {
    const std::uint16_t weight = weights[r];
    uint32x4x4_t pixels;
    for (int q = 0; q < kBlockRegisters; ++q) {
      const uint32x4_t blend =
          kBlend ? vreinterpretq_u32_u8(rounded_bytes(
                       vmlaq_n_u16(line.upper[2 * q], line.step[2 * q], weight),
                       vmlaq_n_u16(line.upper[2 * q + 1], line.step[2 * q + 1], weight)))
                 : upper_pixels.val[q];
      pixels.val[q] = masked_pixels<kKeep>(blend, out + q * kRegisterPixels);
    }
    if constexpr (kStores == PixelStores::kStreamed)
      stream_line(out, pixels);
    else
      vst1q_u32_x4(out, pixels);
  }
}

// Asks for the line of `ahead` that starts `pixel` pixels in, where it has so many.
[[gnu::always_inline]] inline void ask_for(const ReadAhead& ahead, int pixel) {
  if (pixel < ahead.count) __builtin_prefetch(ahead.pixels + pixel);
}

template <bool kKeep, PixelStores kStores, bool kBlend>
[[gnu::always_inline]] inline void spread_loop(const std::uint32_t* upper,
                                               const std::uint32_t* lower,
                                               const std::uint16_t* weights, int rows, int count,
                                               std::uint32_t* out, std::ptrdiff_t pitch,
                                               MaskedPixels masked, ReadAhead ahead) {
  // Streamed, the pixels before the first whole line, and those after the last one, go the
  // plain way.
  const int head =
      kStores == PixelStores::kStreamed ? pixels_before_alignment(out, count, kLineBytes) : 0;
  spread_rows_plain(upper, lower, weights, rows, head, out, pitch, masked, kStores, {});
  int i = head;
  int asked = 0;
  for (; i + kLinePixels <= count; i += kLinePixels, asked += kLinePixels) {
    ask_for(ahead, asked);
    spread_line<kKeep, kStores, kBlend>(upper + i, lower + i, weights, rows, out + i, pitch);
  }
  for (; asked < ahead.count; asked += kLinePixels) ask_for(ahead, asked);
  spread_rows_plain(upper + i, lower + i, weights, rows, count - i, out + i, pitch, masked, kStores,
                    {});
}

template <bool kKeep, PixelStores kStores>
[[gnu::always_inline]] inline void spread_weighted(
    const std::uint32_t* upper, const std::uint32_t* lower, const std::uint16_t* weights, int rows,
    int count, std::uint32_t* out, std::ptrdiff_t pitch, MaskedPixels masked, ReadAhead ahead) {
  if (std::any_of(weights, weights + rows, [](std::uint16_t weight) { return weight != 0; }))
    spread_loop<kKeep, kStores, true>(upper, lower, weights, rows, count, out, pitch, masked,
                                      ahead);
  else
    spread_loop<kKeep, kStores, false>(upper, lower, weights, rows, count, out, pitch, masked,
                                       ahead);
}

// Each line of the two rows is loaded and widened once for all the target rows. Pixels kept
// from before are read, so those rows are never streamed.
void spread_rows_neon(const std::uint32_t* upper, const std::uint32_t* lower,
                      const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                      std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                      ReadAhead ahead) {
  if (masked == MaskedPixels::kKeep)
    return spread_weighted<true, PixelStores::kCached>(upper, lower, weights, rows, count, out,
                                                       pitch, masked, ahead);
  if (stores == PixelStores::kStreamed)
    return spread_weighted<false, PixelStores::kStreamed>(upper, lower, weights, rows, count, out,
                                                          pitch, masked, ahead);
  spread_weighted<false, PixelStores::kCached>(upper, lower, weights, rows, count, out, pitch,
                                               masked, ahead);
}

// The halving adds are the two averages of the plain quarter blend, floor((a + b) / 2) and
// floor((a + b + 1) / 2) of each byte, exactly.
[[gnu::always_inline]] inline uint8x16_t quarter_blend(uint8x16_t heavy, uint8x16_t light) {
  return vrhaddq_u8(heavy, vhaddq_u8(heavy, light));
}

template <bool kKeep>
[[gnu::always_inline]] inline void quarter_rows_loop(const std::uint32_t* heavy,
                                                     const std::uint32_t* light, int count,
                                                     std::uint32_t* out, MaskedPixels masked) {
  int i = 0;
  for (; i + kRegisterPixels <= count; i += kRegisterPixels) {
    const uint8x16_t blend = quarter_blend(load_bytes(heavy + i), load_bytes(light + i));
    vst1q_u32(out + i, masked_pixels<kKeep>(vreinterpretq_u32_u8(blend), out + i));
  }
  quarter_rows_plain(heavy + i, light + i, count - i, out + i, masked);
}

// The interleaving store puts the even and the odd columns in their order.
void double_row_neon(const std::uint32_t* row, int pairs, std::uint32_t* out) {
  int k = 0;
  for (; k + kRegisterPixels <= pairs; k += kRegisterPixels) {
    const uint8x16_t here = load_bytes(row + k);
    const uint32x4x2_t columns = {
        {vreinterpretq_u32_u8(quarter_blend(here, load_bytes(row + k - 1))),
         vreinterpretq_u32_u8(quarter_blend(here, load_bytes(row + k + 1)))}};
    vst2q_u32(out + 2 * k, columns);
  }
  double_row_plain(row + k, pairs - k, out + 2 * k);
}

void quarter_rows_neon(const std::uint32_t* heavy, const std::uint32_t* light, int count,
                       std::uint32_t* out, MaskedPixels masked) {
  if (masked == MaskedPixels::kKeep)
    quarter_rows_loop<true>(heavy, light, count, out, masked);
  else
    quarter_rows_loop<false>(heavy, light, count, out, masked);
}

// Whole lines are streamed; the pixels before the first and after the last are copied plainly.
void stream_pixels_neon(const std::uint32_t* from, std::uint32_t* to, int count) {
  const int head = pixels_before_alignment(to, count, kLineBytes);
  std::copy_n(from, head, to);
  int i = head;
  for (; i + kLinePixels <= count; i += kLinePixels) stream_line(to + i, vld1q_u32_x4(from + i));
  std::copy_n(from + i, count - i, to + i);
}

// The weights reach 256, so the bytes are widened to 16 bits first; a * wa + b * wb stays
// within them, as wa + wb is 256.
void blend_bytes_weighted_neon(const std::uint8_t* a, const std::uint8_t* b,
                               const std::uint16_t* wa, const std::uint16_t* wb, std::uint8_t* out,
                               int count) {
  constexpr int kHalf = kRegisterBytes / 2;
  int i = 0;
  for (; i + kRegisterBytes <= count; i += kRegisterBytes) {
    const uint8x16_t va = vld1q_u8(a + i);
    const uint8x16_t vb = vld1q_u8(b + i);
    const uint16x8_t low = vmlaq_u16(vmulq_u16(vmovl_u8(vget_low_u8(va)), vld1q_u16(wa + i)),
                                     vmovl_u8(vget_low_u8(vb)), vld1q_u16(wb + i));
    const uint16x8_t high = vmlaq_u16(vmulq_u16(vmovl_high_u8(va), vld1q_u16(wa + i + kHalf)),
                                      vmovl_high_u8(vb), vld1q_u16(wb + i + kHalf));
    vst1q_u8(out + i, rounded_bytes(low, high));
  }
  blend_weighted_loop(a + i, b + i, wa + i, wb + i, out + i, count - i);
}

// Both weights within 1..255: one widening multiply and one multiply-add per half.
void blend_bytes_constant_neon(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa,
                               std::uint16_t wb, std::uint8_t* out, int count) {
  const uint8x16_t weight_a = vdupq_n_u8(static_cast<std::uint8_t>(wa));
  const uint8x16_t weight_b = vdupq_n_u8(static_cast<std::uint8_t>(wb));
  int i = 0;
  for (; i + kRegisterBytes <= count; i += kRegisterBytes) {
    const uint8x16_t va = vld1q_u8(a + i);
    const uint8x16_t vb = vld1q_u8(b + i);
    const uint16x8_t low = vmlal_u8(vmull_u8(vget_low_u8(va), vget_low_u8(weight_a)),
                                    vget_low_u8(vb), vget_low_u8(weight_b));
    const uint16x8_t high = vmlal_high_u8(vmull_high_u8(va, weight_a), vb, weight_b);
    vst1q_u8(out + i, rounded_bytes(low, high));
  }
  blend_constant_loop(a + i, b + i, wa, wb, out + i, count - i);
}

template <bool kKeep>
[[gnu::always_inline]] inline void mask_row_loop(const std::uint32_t* blended, std::uint32_t* out,
                                                 int count, MaskedPixels masked) {
  int i = 0;
  for (; i + kRegisterPixels <= count; i += kRegisterPixels)
    vst1q_u32(out + i, masked_pixels<kKeep>(vld1q_u32(blended + i), out + i));
  mask_loop(blended + i, out + i, count - i, masked);
}

void mask_row_neon(const std::uint32_t* blended, std::uint32_t* out, int count,
                   MaskedPixels masked) {
  if (masked == MaskedPixels::kKeep)
    mask_row_loop<true>(blended, out, count, masked);
  else
    mask_row_loop<false>(blended, out, count, masked);
}

}  // namespace

// No fused pass: the magnifier runs the row filter and the spread itself.
const Forms kNeonForms = {
    .filter_row = filter_row_neon,
    .spread_rows = spread_rows_neon,
    .double_row = double_row_neon,
    .quarter_rows = quarter_rows_neon,
    .stream_pixels = stream_pixels_neon,
    .blend_bytes_weighted = blend_bytes_weighted_neon,
    .blend_bytes_constant = blend_bytes_constant_neon,
    .mask_row = mask_row_neon,
};

}  // namespace magnify
