#pragma once

#include "field/field_config.h"

// The animation as every front end runs it: start it once, then one frame at a time.

inline constexpr int kInitialPopulation = 60;

// Appends the first sixty metaballs to `balls`, on a field already built.
void create_initial_population();

// The field built afresh for `config` and `balls` holding the initial population only.
void start_animation(const FieldConfig& config);

// One frame: every metaball's Update in list order, then the field drawn into the display's
// back buffer and reset for the next frame (on a large grid the field turns into pixels band by
// band as the pass finishes each, which leaves the same image as Metaball::draw).
void animation_frame();
