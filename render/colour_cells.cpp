#include "render/colour_cells.h"

#include "pixels/cpu_features.h"
#include "render/cell_colour.h"

void colour_cells_portable(float* cells, std::uint32_t* pixels, std::int32_t count) {
  for (std::int32_t k = 0; k < count; ++k) {
    pixels[k] = cell_colour(cells[k]);
    cells[k] = 0.0f;
  }
}

// The fastest form this processor runs; builds for other processors than x86-64 have the
// portable one only.
#if defined(__x86_64__)
const ColourCells colour_cells = pixels::cpu_has_avx512() ? colour_cells_avx512
                                 : pixels::cpu_has_avx2() ? colour_cells_avx2
                                                          : colour_cells_portable;
#else
const ColourCells colour_cells = colour_cells_portable;
#endif
