/*
 * The band loop run with the portable weighted add, published together with that add as the plain
 * forms of adding the discs.
 */
#include "field/add_discs.h"

#include "field/disc_bands.h"
#include "field/weighted_add.h"

void add_discs_portable(const Disc* discs, std::size_t count, BandFinished band_finished) {
  disc_bands::add_discs_in_bands<weighted_add_portable>(discs, count, band_finished);
}

const DiscForms kPlainDiscForms = {
    .add_discs = add_discs_portable,
    .weighted_add = weighted_add_portable,
};
