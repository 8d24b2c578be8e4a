#pragma once

#include <algorithm>
#include <cmath>

#include "magnify/tap_rows.h"

namespace test_support {

// Taps of `columns` target columns over an image row of `width` pixels magnified by `scale`,
// as the magnifier lays them out: edges clamped, weights in 1/256 steps.
inline magnify::ColumnTapTable taps_for(double scale, int width, int columns) {
  magnify::ColumnTapTable table;
  for (int t = 0; t < columns; ++t) {
    const double position = (t + 0.5) / scale - 0.5;
    int first = static_cast<int>(std::floor(position));
    int weight = static_cast<int>(std::lround((position - first) * 256));
    if (weight == 256) {
      ++first;
      weight = 0;
    }
    table.add(std::clamp(first, 0, width - 1), std::clamp(first + 1, 0, width - 1), weight);
  }
  return table;
}

}  // namespace test_support
