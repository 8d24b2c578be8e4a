#pragma once

#include <cstdint>

// pixels[k] = cell_colour(cells[k]), then cells[k] = 0, for k below `count`.
using ColourCells = void (*)(float* cells, std::uint32_t* pixels, std::int32_t count);

void colour_cells_portable(float* cells, std::uint32_t* pixels, std::int32_t count);
// Only where the processor has AVX2, in x86-64 builds.
void colour_cells_avx2(float* cells, std::uint32_t* pixels, std::int32_t count);
// Only where the processor has AVX-512, in x86-64 builds.
void colour_cells_avx512(float* cells, std::uint32_t* pixels, std::int32_t count);

// The fastest variant this processor runs.
extern const ColourCells colour_cells;
