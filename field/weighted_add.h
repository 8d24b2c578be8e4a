#pragma once

#include <cstdint>

// cells[k] = float(cells[k] + weights[k] * charge) for k below `count`, the sum in double.
// `charge` is a float widened to double, so each product of two floats is exact in double;
// a fused multiply-add therefore rounds exactly like the plain sum and the forms agree
// bit for bit. Each form is inline so that the loop of rows calling it can take it in; the
// vector forms are in weighted_add_avx2.h and the like.
using WeightedAdd = void (*)(float* cells, const float* weights, std::int32_t count, double charge);

inline void weighted_add_tail(float* cells, const float* weights, std::int32_t first,
                              std::int32_t count, double charge) {
  for (std::int32_t k = first; k < count; ++k)
    cells[k] = static_cast<float>(static_cast<double>(cells[k]) +
                                  static_cast<double>(weights[k]) * charge);
}

inline void weighted_add_portable(float* cells, const float* weights, std::int32_t count,
                                  double charge) {
  weighted_add_tail(cells, weights, 0, count, charge);
}
