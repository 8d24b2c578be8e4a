/*
 * Gathers the current setting values after a settings load, plus a listing of the loaded document
 * when one loads.
 */
#include <new>

#include "platform/console.h"
#include "settings/settings.h"

SettingsReading load_settings_for_run() {
  SettingsReading reading;
  const std::unique_ptr<TVexalIni> document = LoadSettings();
  reading.values = current_settings();
  if (!document) return reading;
  // Running out of memory leaves the listing empty, and the values are still returned.
  try {
    reading.listing = listing_of(*document);
  } catch (const std::bad_alloc&) {
  }
  return reading;
}

void print_listing(const SettingsReading& reading) {
  platform::write_to_standard_output(reading.listing);
}
