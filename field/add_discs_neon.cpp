// Adding the discs with arm64's Advanced SIMD, equal bit for bit to the portable form.
#include "field/add_discs.h"
#include "field/disc_bands.h"
#include "field/weighted_add_neon.h"

namespace {

void add_discs_neon(const Disc* discs, std::size_t count, BandFinished band_finished) {
  disc_bands::add_discs_in_bands<weighted_add_neon>(discs, count, band_finished);
}

}  // namespace

const DiscForms kNeonDiscForms = {
    .add_discs = add_discs_neon,
    .weighted_add = weighted_add_neon,
};
