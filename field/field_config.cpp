/*
 * Holds the configuration the field runs on and clamps raw settings into the bounds before they
 * reach it.
 */
#include "field/field_config.h"

#include <algorithm>

FieldConfig field_config;

namespace {

std::int32_t grid_side(std::int32_t pixels, std::int32_t cell_size) {
  // Whole cells that fit in the pixels: 1920 pixels at cell size 3 give 640. The clamp keeps a
  // side between 1 and 8192.
  return std::clamp(pixels / cell_size, kMinGridSide, kMaxGridSide);
}

float bounded_maxcharge(float value) {
  // Written so that a value that is not a number counts as 0 too.
  if (!(value >= 0.0f)) return 0.0f;
  return std::min(value, kMaxChargeLimit);
}

}  // namespace

FieldConfig bounded_field_config(const SettingValues& settings) {
  FieldConfig config;
  // Zoom is bounded first because both grid sides divide by it, so a 0 or negative zoom never
  // reaches a division.
  config.zoom = std::max(settings.zoom, kMinZoom);
  config.grid_w = grid_side(settings.res_x, config.zoom);
  config.grid_h = grid_side(settings.res_y, config.zoom);
  config.min_color = std::max(settings.min_color, kMinMinColor);
  config.maxnumber = std::min(settings.maxnumber, kMaxPopulation);
  config.may_die = settings.may_die;
  config.maxcharge = bounded_maxcharge(settings.maxcharge);
  config.growth = settings.growth;
  return config;
}
