#include "field/build_field.h"
#include "field/metaball.h"
#include "settings/settings.h"

// The run's second load takes what its first one read before the window opened: a file read
// again here, with the window up, could keep a huge file's run from answering its user.
int Metaball::init(SettingsReading run_reading) {
  apply_settings(run_reading.values);
  build_field(bounded_field_config(current_settings()));
  print_listing(run_reading);
  return 0;
}
