#include "tests/field/test_settings.h"

#include "field/ball_list.h"
#include "field/build_field.h"
#include "settings/settings.h"

void apply_settings(const SettingValues& settings) {
  res_x = settings.res_x;
  res_y = settings.res_y;
  zoom = settings.zoom;
  min_color = settings.min_color;
  maxnumber = settings.maxnumber;
  may_die = settings.may_die;
  maxcharge = settings.maxcharge;
  growth = settings.growth;
}

void start_field(const SettingValues& settings) {
  apply_settings(settings);
  build_field(bounded_field_config(settings));
  balls.Clear();
}
