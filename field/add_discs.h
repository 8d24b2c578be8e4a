#pragma once

#include <cstddef>
#include <cstdint>

// One metaball's contribution: every cell (i, j) of the grid with
// trunc((i - x)^2) + (j - y)^2 < radius^2 gains falloff[trunc(|i - x|)][trunc(|j - y|)] * charge.
struct Disc {
  float x = 0.0f;
  float y = 0.0f;
  float charge = 0.0f;
  std::int32_t radius = 0;
};

// Adds `count` discs to `field`, each cell gaining their parts in the order given, and notes
// the written cells. The grid is worked through in bands of rows, each band taking the parts of
// every disc that reaches it, so a band stays in the nearest cache while all of them add.
using AddDiscs = void (*)(const Disc* discs, std::size_t count);

void add_discs_portable(const Disc* discs, std::size_t count);
// Only where the processor has AVX2 and FMA.
void add_discs_avx2(const Disc* discs, std::size_t count);
// Only where the processor has AVX-512.
void add_discs_avx512(const Disc* discs, std::size_t count);

// The fastest variant this processor runs.
extern const AddDiscs add_discs;
