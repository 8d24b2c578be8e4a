#pragma once

#include <cstdint>
#include <span>

#include "pixels/form_tables.h"

// pixels[k] = cell_colour(cells[k]), then cells[k] = 0, for k below `count`.
using ColourCells = void (*)(float* cells, std::uint32_t* pixels, std::int32_t count);

void colour_cells_portable(float* cells, std::uint32_t* pixels, std::int32_t count);

// One instruction set's form of colouring the cells; null where it has none of its own.
struct ColouringForms {
  ColourCells colour_cells = nullptr;
};

// Each instruction set's form, in colour_cells_avx2.cpp and the like; only those of the
// processor the program is built for are defined.
extern const ColouringForms kPlainColouring;
extern const ColouringForms kAvx2Colouring;
extern const ColouringForms kAvx512Colouring;
extern const ColouringForms kNeonColouring;

// The forms this build holds, best first, the portable one last.
std::span<const pixels::FormTable<ColouringForms>> built_colourings();

// The fastest form this processor runs.
extern const ColourCells colour_cells;
