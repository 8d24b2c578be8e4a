/*
 * The portable colouring loop, which also finishes the tail the vector forms leave, and its table
 * entry.
 */
#include "render/colour_cells.h"

#include "render/cell_colour.h"

void colour_cells_portable(float* cells, std::uint32_t* pixels, std::int32_t count) {
  for (std::int32_t k = 0; k < count; ++k) {
    pixels[k] = cell_colour(cells[k]);
    cells[k] = 0.0f;
  }
}

const ColouringForms kPlainColouring = {.colour_cells = colour_cells_portable};
