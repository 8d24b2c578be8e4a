#pragma once

#include <cstdint>
#include <vector>

// Reach in cells of a metaball by its charge: entry k belongs to the absolute charge k / 2 and
// holds the largest r >= 0 with r = 0 or 1000 * (k / 2) / r^2 >= min_color. The table has
// trunc(maxcharge * 2 + 1) entries; `min_color` must be at least 1.
std::vector<std::int32_t> make_radius_table(float maxcharge, std::int32_t min_color);

extern std::vector<std::int32_t> radius_table;

// The entry of the whole part of `abs_charge`; a charge beyond the table (or not a number)
// reads the last entry, the reach of the strongest charge.
std::int32_t radius_of(float abs_charge);
