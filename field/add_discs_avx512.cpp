// Adding the discs with AVX-512, equal bit for bit to the portable form.
#include "field/add_discs.h"
#include "field/disc_bands.h"
#include "field/weighted_add_avx512.h"

namespace {

[[gnu::target("avx512f")]] void add_discs_avx512(const Disc* discs, std::size_t count,
                                                 BandFinished band_finished) {
  disc_bands::add_discs_in_bands<weighted_add_avx512>(discs, count, band_finished);
}

}  // namespace

const DiscForms kAvx512DiscForms = {
    .add_discs = add_discs_avx512,
    .weighted_add = weighted_add_avx512,
};
