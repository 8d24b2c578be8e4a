/*
 * Resets the shared field state, applying settings, then the field, then emptying balls.
 */
#include "tests/field/test_settings.h"

#include "field/ball_list.h"
#include "field/build_field.h"
#include "settings/settings.h"

void start_field(const SettingValues& settings) {
  apply_settings(settings);
  build_field(bounded_field_config(settings));
  balls.Clear();
}
