#pragma once

#include "settings/settings.h"

// The built-in settings with `change` applied to them.
template <typename Change>
SettingValues settings_with(Change change) {
  SettingValues settings;
  change(settings);
  return settings;
}

// The settings applied, the field built for them and `balls` emptied; no file is touched.
void start_field(const SettingValues& settings = {});
