#pragma once

// Adds the contribution of a metaball at (x, y) with `charge` to `field`: every cell (i, j) of
// the grid with trunc((i - x)^2) + (j - y)^2 < r * r, r = radius_of(abs_charge), gains
// falloff[trunc(|i - x|)][trunc(|j - y|)] * charge. Nothing wraps around the edges.
void add_contribution(float x, float y, float charge, float abs_charge);
