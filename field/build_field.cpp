#include "field/build_field.h"

#include <algorithm>

#include "field/falloff_table.h"
#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/field_image.h"
#include "field/radius_table.h"

void build_field(const FieldConfig& config) {
  field_config = config;
  // The old grid and image go first, so a rebuild never holds two of each.
  field = FieldGrid();
  field_image = FieldImage();
  field = FieldGrid(config.grid_w, config.grid_h);
  field_image = FieldImage(config.grid_w, config.grid_h, field.stride());
  radius_table = make_radius_table(config.maxcharge, config.min_color);
  // The entries grow with the charge, so the last one is the largest reach.
  const std::int32_t reach = radius_table.back();
  falloff = FalloffTable(std::min(reach, config.grid_w - 1), std::min(reach, config.grid_h - 1));
}
