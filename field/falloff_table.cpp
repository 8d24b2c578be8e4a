/*
 * Fills the global falloff table row by row.
 */
#include "field/falloff_table.h"

FalloffTable falloff;

namespace {

float weight(std::int32_t u, std::int32_t v) {
  if (u == 0 && v == 0) return 1.0f;
  const double du = u;
  const double dv = v;
  return static_cast<float>(1.0 / (du * du + dv * dv));
}

}  // namespace

FalloffTable::FalloffTable(std::int32_t u_max, std::int32_t v_max)
    : u_max_(u_max), v_max_(v_max), weights_(row_length() * (static_cast<std::size_t>(v_max) + 1)) {
  for (std::int32_t v = 0; v <= v_max; ++v) {
    float* row = weights_.data() + static_cast<std::size_t>(v) * row_length() + u_max;
    // Each weight goes in twice, at -u for the left side and at u + 1 for the right: with u_max 2
    // a row reads w2 w1 w0 w0 w1 w2.
    for (std::int32_t u = 0; u <= u_max; ++u) row[-u] = row[u + 1] = weight(u, v);
  }
}
