#pragma once

#include <cstdint>

// The eight settings, their built-in values by default.
struct TestSettings {
  std::int32_t res_x = 800;
  std::int32_t res_y = 600;
  std::int32_t zoom = 2;
  std::int32_t min_color = 10;
  std::int32_t maxnumber = 60;
  std::int32_t may_die = 0;
  float maxcharge = 60.0f;
  float growth = 0.0f;
};

// The built-in settings with `change` applied to them.
template <typename Change>
TestSettings settings_with(Change change) {
  TestSettings settings;
  change(settings);
  return settings;
}

// Sets the settings globals.
void apply_settings(const TestSettings& settings);

// The settings applied, the field built for them and `balls` emptied; no file is touched.
void start_field(const TestSettings& settings = {});
