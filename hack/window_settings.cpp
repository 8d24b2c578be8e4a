#include "hack/window_settings.h"

#include <algorithm>

int automatic_zoom(int height) {
  // Rounded half up, in integers: 450 rows of pixels give zoom 2.
  return std::max(1, (std::max(height, 0) + kAutomaticZoomRows / 2) / kAutomaticZoomRows);
}

SettingValues settings_for_window(const HackOptions& options, int width, int height) {
  SettingValues sized = options.settings;
  sized.res_x = width;
  sized.res_y = height;
  if (!options.fixed_zoom) sized.zoom = automatic_zoom(height);
  return sized;
}
