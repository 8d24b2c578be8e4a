#pragma once

#include <cstdint>

#include "pixels/zeroed_array.h"

// Weight of a contribution by its offset from the metaball, u columns and v rows: 1 at (0, 0),
// else 1 / (u^2 + v^2) rounded to float. Only offsets up to `u_max` and `v_max` are kept (no
// disc reaches further than the largest radius, nor past the grid).
//
// Each row offset v is stored as the run of weights that one row of a disc reads from left to
// right when the metaball sits between two columns: u_max down to 0 left of it, then 0 up to
// u_max right of it, the 0 twice. Entry t of run_row(v) is at(-t, v) for t <= 0 and
// at(t - 1, v) for t >= 1.
class FalloffTable {
 public:
  FalloffTable() = default;
  FalloffTable(std::int32_t u_max, std::int32_t v_max);

  float at(std::int32_t u, std::int32_t v) const { return run_row(v)[-u]; }

  // Indexed from -u_max to u_max + 1.
  const float* run_row(std::int32_t v) const {
    return weights_.data() + static_cast<std::size_t>(v) * row_length() + u_max_;
  }

  std::int32_t u_max() const { return u_max_; }
  std::int32_t v_max() const { return v_max_; }

 private:
  std::size_t row_length() const { return 2 * static_cast<std::size_t>(u_max_) + 2; }

  std::int32_t u_max_ = 0;
  std::int32_t v_max_ = 0;
  pixels::ZeroedArray<float> weights_;
};

extern FalloffTable falloff;
