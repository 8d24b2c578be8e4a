#pragma once

#include <span>

#include "magnify/byte_rows.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend.h"
#include "magnify/tap_rows.h"
#include "pixels/form_tables.h"

namespace magnify {

// One instruction set's forms of the magnifier's passes, each equal bit for bit to the plain
// form: null where it has none of its own, and the next best instruction set's serves.
struct Forms {
  // The passes at whole-number scales, on the column taps laid out for the vector filter. Null
  // in the plain table: without vector forms the passes at any scale serve there as well.
  FilterRow filter_row = nullptr;
  SpreadRows spread_rows = nullptr;
  // The two in one pass, at any weights and where every weight is 1/4 or 3/4. Where null
  // after the filling, the magnifier runs the row filter and the spread itself.
  FilterSpread filter_spread = nullptr;
  FilterSpread filter_spread_quarters = nullptr;
  // A magnification by exactly 2.
  DoubleRow double_row = nullptr;
  QuarterRows quarter_rows = nullptr;
  StreamPixels stream_pixels = nullptr;
  // The passes at any scale.
  BlendBytesWeighted blend_bytes_weighted = nullptr;
  BlendBytesConstant blend_bytes_constant = nullptr;
  MaskRow mask_row = nullptr;
};

// Each instruction set's table, in the file named for it; only those of the processor the
// program is built for are defined.
extern const Forms kPlainForms;
extern const Forms kAvx2Forms;
extern const Forms kAvx512Forms;
extern const Forms kAvx512vbmiForms;
extern const Forms kNeonForms;

// The tables this build holds, best first, the plain one last.
std::span<const pixels::FormTable<Forms>> built_forms();

// The best table that this processor runs, each null filled from the next best; chosen once.
const Forms& fastest_forms();

}  // namespace magnify
