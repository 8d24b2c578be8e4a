/*
 * Builds the field, empties the ball list and adds the initial population; each frame then updates
 * and renders the field before showing it.
 */
#include "render/animation.h"

#include "field/ball_list.h"
#include "field/build_field.h"
#include "field/metaball.h"
#include "render/render_field.h"

void create_initial_population() {
  for (int n = 0; n < kInitialPopulation; ++n) Metaball::New();
}

void start_animation(const FieldConfig& config) {
  build_field(config);
  balls.Clear();
  create_initial_population();
}

void animation_frame() {
  update_and_render_field();
  show_field_image();
}
