#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "magnify/pixel_mask.h"
#include "magnify/pixel_streaming.h"

namespace magnify {

// The magnifier's two passes at any weights, in the byte arithmetic of the plain blends: a
// channel of pixels a and b with b weighing w (0..255) of 256 is (a * (256 - w) + b * w +
// 128) >> 8.

// What the vector filter reads for a block of 16 target columns: where in one register of 16
// image pixels, from the block's first image pixel, each column's two pixels lie, and the
// (256 - w, w) pairs of every channel in the order the filter pairs the channels of the two
// pixels, the first two columns of each 128-bit lane in `low_pairs`, the last two in
// `high_pairs`. A weight of 0 is written as (128, 128), which gives the first pixel exactly as
// the second is the same one. At a whole-number scale the blocks repeat with a period of as
// many blocks, so a row holds few of them. `low_bytes` and `high_bytes` place the bytes of
// those pairs, in the same order, by one byte permute each from the register.
inline constexpr int kBlockColumns = 16;
// The bytes of `low_pairs` or `high_pairs` for one 128-bit lane: two columns' pairs.
inline constexpr int kLanePairBytes = 16;
struct alignas(64) BlockPattern {
  std::int32_t first[kBlockColumns];
  std::int32_t second[kBlockColumns];
  std::uint8_t low_pairs[4 * kBlockColumns];
  std::uint8_t high_pairs[4 * kBlockColumns];
  std::uint8_t low_bytes[4 * kBlockColumns];
  std::uint8_t high_bytes[4 * kBlockColumns];
  bool operator==(const BlockPattern&) const = default;
};

// The taps of the target columns in the form the row filter reads, indexed by column.
struct ColumnTaps {
  const std::int32_t* first = nullptr;    // the image pixel on the left
  const std::int32_t* second = nullptr;   // the one on the right; `first` again where it weighs 0
  const std::uint16_t* weight = nullptr;  // of `second`
  // Per whole block of 16 columns from the first: its first image pixel and its pattern, or
  // -1 where its pixels do not fit one register (where the image is shrunk).
  const std::int32_t* block_base = nullptr;
  const std::int32_t* block_pattern = nullptr;
  const BlockPattern* patterns = nullptr;
};

class ColumnTapTable {
 public:
  void clear();
  // Appends the next column's taps; `weight` is that of `second`, below 256.
  void add(int first, int second, int weight);
  ColumnTaps view() const;

 private:
  void add_block();

  std::vector<std::int32_t> first_;
  std::vector<std::int32_t> second_;
  std::vector<std::uint16_t> weight_;
  std::vector<std::int32_t> block_base_;
  std::vector<std::int32_t> block_pattern_;
  std::vector<BlockPattern> patterns_;
};

// The row filter: out[i] for columns i in [begin, end) is the blend of row[first[i]] and
// row[second[i]]. `row` holds `width` pixels. The vector variants gather a block's pixels from
// one register of the image row, where they fit in one.
using FilterRow = void (*)(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                           int end, std::uint32_t* out);

// Pixels that the spread asks to be read soon, a line at a time in step with its blocks: a
// burst of requests would wait behind the streamed stores.
struct ReadAhead {
  const std::uint32_t* pixels = nullptr;
  int count = 0;
};

// The spread: target rows that blend the same two filtered rows, each with its own weight.
// Row r, at out + r * pitch, takes the blend of upper[i] and lower[i] with lower weighing
// weights[r] (0..255), masked: where its alpha is at least 128 it is written opaque, elsewhere
// black (kBlack) or left as it was (kKeep). At most kSpreadRows rows. `stores` and `ahead` are
// hints that the plain variant does not take; streamed rows start at the same offset from a
// 64-byte line. The vector variants load a block of the two rows once for all the target rows.
inline constexpr int kSpreadRows = 16;
using SpreadRows = void (*)(const std::uint32_t* upper, const std::uint32_t* lower,
                            const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                            std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                            ReadAhead ahead);

void filter_row_plain(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                      int end, std::uint32_t* out);
void spread_rows_plain(const std::uint32_t* upper, const std::uint32_t* lower,
                       const std::uint16_t* weights, int rows, int count, std::uint32_t* out,
                       std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                       ReadAhead ahead);

// The filter of one image row and the spread of the target rows between the row filtered
// before it (`upper`) and this one, in one pass: `row` is filtered into `lower` over columns
// [begin, end) as by the row filter, then rows are spread from `upper` and `lower` as by the
// spread. `upper`, `lower` and `out` (the first target row) are indexed by column, as the taps
// are. The fused variants filter each block of the new row straight into the registers that
// its target rows are blended from; streamed, where the target's lines start with the blocks.
using FilterSpread = void (*)(const std::uint32_t* row, int width, const ColumnTaps& taps,
                              int begin, int end, const std::uint32_t* upper, std::uint32_t* lower,
                              const std::uint16_t* weights, int rows, std::uint32_t* out,
                              std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                              ReadAhead ahead);

// The row filter, then the spread, plainly: what the fused variants give.
void filter_spread_plain(const std::uint32_t* row, int width, const ColumnTaps& taps, int begin,
                         int end, const std::uint32_t* upper, std::uint32_t* lower,
                         const std::uint16_t* weights, int rows, std::uint32_t* out,
                         std::ptrdiff_t pitch, MaskedPixels masked, PixelStores stores,
                         ReadAhead ahead);
}  // namespace magnify
