#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "field/weighted_add.h"
#include "pixels/form_tables.h"

// One metaball's contribution: every cell (i, j) of the grid with
// trunc((i - x)^2) + (j - y)^2 < radius^2 gains falloff[trunc(|i - x|)][trunc(|j - y|)] * charge.
struct Disc {
  float x = 0.0f;
  float y = 0.0f;
  float charge = 0.0f;
  std::int32_t radius = 0;
};

// Called with rows first_row to last_row of `field` once they hold every part they get.
using BandFinished = void (*)(std::int32_t first_row, std::int32_t last_row);

// Adds `count` discs to `field`, each cell gaining their parts in the order given, and notes
// the written cells. The grid is worked through in bands of rows, each band taking the parts of
// every disc that reaches it, so a band stays in the nearest cache while all of them add.
// Where `band_finished` is given, it is called for every band of the grid, top to bottom, as
// soon as that band is done: while its cells are still near.
using AddDiscs = void (*)(const Disc* discs, std::size_t count, BandFinished band_finished);

void add_discs_portable(const Disc* discs, std::size_t count, BandFinished band_finished);

// One instruction set's form of adding the discs, and the weighted add that it runs for the
// tests to prove; null where it has none of its own.
struct DiscForms {
  AddDiscs add_discs = nullptr;
  WeightedAdd weighted_add = nullptr;
};

// Each instruction set's forms, in add_discs_avx2.cpp and the like; only those of the
// processor the program is built for are defined.
extern const DiscForms kPlainDiscForms;
extern const DiscForms kAvx2DiscForms;
extern const DiscForms kAvx512DiscForms;
extern const DiscForms kNeonDiscForms;

// The forms this build holds, best first, the portable one last.
std::span<const pixels::FormTable<DiscForms>> built_disc_forms();

// The fastest form this processor runs.
extern const AddDiscs add_discs;
