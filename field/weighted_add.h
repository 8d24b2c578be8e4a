#pragma once

#include <cstdint>

// cells[k] = float(cells[k] + weights[k] * charge) for k below `count`, the sum in double.
// `charge` is a float widened to double, so each product of two floats is exact in double;
// a fused multiply-add therefore rounds exactly like the plain sum and the variants agree
// bit for bit.
using WeightedAdd = void (*)(float* cells, const float* weights, std::int32_t count,
                             double charge);

void weighted_add_portable(float* cells, const float* weights, std::int32_t count, double charge);
// Only where the processor has AVX2 and FMA.
void weighted_add_avx2(float* cells, const float* weights, std::int32_t count, double charge);
bool cpu_has_avx2_fma();

// The fastest variant this processor runs.
extern const WeightedAdd weighted_add;
