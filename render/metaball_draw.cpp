/*
 * Metaball::draw renders the whole field into field_image and shows it magnified by the configured
 * zoom, always returning 0.
 */
#include "field/field_config.h"
#include "field/field_image.h"
#include "field/metaball.h"
#include "platform/image_display.h"
#include "render/render_field.h"

int Metaball::draw() {
  render_field_image();
  show_field_image();
  return 0;
}

void show_field_image() { platform::draw_image_scaled(field_image.view(), field_config.zoom); }
