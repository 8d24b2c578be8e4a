#pragma once

#include <cstdint>

#include "settings/settings.h"

// Bounds that keep a run finite whatever the settings file holds. Sensible settings lie within
// them and pass unchanged; the settings themselves (and the file) are never rewritten.
inline constexpr std::int32_t kMinZoom = 1;
// The radius search needs a positive threshold; at 0 every distance would still pass.
inline constexpr std::int32_t kMinMinColor = 1;
// Keeps radius_table at 200001 entries and the largest reach at 10000 cells.
inline constexpr float kMaxChargeLimit = 100000.0f;
inline constexpr std::int32_t kMinGridSide = 1;
// Covers an 8K screen at zoom 1, and keeps every cell offset from a position exact in double.
inline constexpr std::int32_t kMaxGridSide = 8192;
// Splits stop at this population whatever maxnumber says: each split appends a ball that the
// same pass updates, so an unbounded population could keep one pass going forever.
inline constexpr std::int32_t kMaxPopulation = 10000;

// The settings as the field runs on them.
struct FieldConfig {
  std::int32_t grid_w = kMinGridSide;
  std::int32_t grid_h = kMinGridSide;
  std::int32_t zoom = kMinZoom;
  std::int32_t min_color = kMinMinColor;
  std::int32_t maxnumber = 0;
  std::int32_t may_die = 0;
  float maxcharge = 0.0f;
  float growth = 0.0f;
};

// `settings` with the bounds above applied.
FieldConfig bounded_field_config(const SettingValues& settings);

// What the field currently runs on; set by build_field.
extern FieldConfig field_config;
