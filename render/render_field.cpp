#include "render/render_field.h"

#include <cstdint>

#include "field/field_grid.h"
#include "field/field_image.h"
#include "field/metaball.h"
#include "render/colour_cells.h"

namespace {

// Measured at 16 ms between frames: a 960 x 540 grid (2 MB) still renders faster in a pass of
// its own after the update, which streams through it; a 1920 x 1080 one (8 MB) band by band.
constexpr std::int64_t kBandByBandFromCells = std::int64_t{1} << 20;

void render_rows(std::int32_t first_row, std::int32_t last_row) {
  // A chunk written only the frame before holds zeroes now, which clears its pixels.
  field.take_written_runs(first_row, last_row,
                          [](std::int32_t j, std::int32_t first, std::int32_t count) {
                            colour_cells(field.row(j) + first, field_image.row(j) + first, count);
                            field_image.mark_row_changed(j);
                          });
}

}  // namespace

void render_field_image() {
  field_image.clear_row_changes();
  render_rows(0, field.height() - 1);
}

void update_and_render_band_by_band() {
  field_image.clear_row_changes();
  update_all_balls(render_rows);
}

void update_and_render_field() {
  if (static_cast<std::int64_t>(field.stride()) * field.height() >= kBandByBandFromCells) {
    update_and_render_band_by_band();
    return;
  }
  update_all_balls();
  render_field_image();
}
