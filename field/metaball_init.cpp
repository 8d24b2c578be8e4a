#include "field/build_field.h"
#include "field/metaball.h"
#include "settings/settings.h"

int Metaball::init() {
  const std::unique_ptr<TVexalIni> document = LoadSettings();
  build_field(bounded_field_config(current_settings()));
  if (document) document->Print();
  return 0;
}
