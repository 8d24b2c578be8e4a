#pragma once

#include "field/field_config.h"

// The animation as every front end runs it: start it once, then one frame at a time.

inline constexpr int kInitialPopulation = 60;

// Appends the first sixty metaballs to `balls`, on a field already built.
void create_initial_population();

// The field built afresh for `config` and `balls` holding the initial population only.
void start_animation(const FieldConfig& config);

// One frame: every metaball's Update in list order, then the field drawn into the display's
// back buffer and reset for the next frame.
void animation_frame();
