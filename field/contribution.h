#pragma once

#include "field/add_discs.h"

// Adds the contribution of a metaball at (x, y) with `charge` to `field`: every cell (i, j) of
// the grid with trunc((i - x)^2) + (j - y)^2 < r * r, r = radius_of(abs_charge), gains
// falloff[trunc(|i - x|)][trunc(|j - y|)] * charge. Nothing wraps around the edges.
// While contributions are collected, it only notes them.
void add_contribution(float x, float y, float charge, float abs_charge);

// From now on contributions are noted rather than added at once.
void collect_contributions();

// Adds the contributions noted since collect_contributions, each cell gaining them in the order
// they came, and adds later ones at once again. `band_finished` as for add_discs.
void add_collected_contributions(BandFinished band_finished = nullptr);
