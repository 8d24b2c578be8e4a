#include "render/render_field.h"

#include "field/field_grid.h"
#include "field/field_image.h"
#include "render/colour_cells.h"

void render_field_image() {
  field_image.clear_row_changes();
  // A chunk written only the frame before holds zeroes now, which clears its pixels.
  field.take_written_runs([](std::int32_t j, std::int32_t first, std::int32_t count) {
    colour_cells(field.row(j) + first, field_image.row(j) + first, count);
    field_image.mark_row_changed(j);
  });
}
