/*
 * Gives the benchmarks a fixed random seed and a field configuration for a chosen screen size and
 * zoom, passed through bounded_field_config.
 */
#pragma once

#include <cstdint>

#include "field/field_config.h"
#include "settings/settings.h"

inline constexpr std::int32_t kBenchSeed = 1234;

// Built-in settings except the screen.
inline FieldConfig screen_config(std::int32_t width, std::int32_t height, std::int32_t zoom) {
  SettingValues settings;
  settings.res_x = width;
  settings.res_y = height;
  settings.zoom = zoom;
  return bounded_field_config(settings);
}
