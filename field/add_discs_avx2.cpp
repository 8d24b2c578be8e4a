// Adding the discs with AVX2 and FMA, equal bit for bit to the portable form.
#include "field/add_discs.h"
#include "field/disc_bands.h"
#include "field/weighted_add_avx2.h"

namespace {

[[gnu::target("avx2,fma")]] void add_discs_avx2(const Disc* discs, std::size_t count,
                                                BandFinished band_finished) {
  disc_bands::add_discs_in_bands<weighted_add_avx2>(discs, count, band_finished);
}

}  // namespace

const DiscForms kAvx2DiscForms = {
    .add_discs = add_discs_avx2,
    .weighted_add = weighted_add_avx2,
};
