#include "field/build_field.h"
#include "field/metaball.h"
#include "settings/settings.h"

int Metaball::init() {
  const std::unique_ptr<TVexalIni> document = LoadSettings();
  build_field();
  if (document) document->Print();
  return 0;
}
