/*
 * Turns each contribution into a disc, adding it at once or, between collect_contributions and
 * add_collected_contributions, keeping it so all the kept discs go in one banded call.
 */
#include "field/contribution.h"

#include <vector>

#include "field/add_discs.h"
#include "field/radius_table.h"

namespace {

bool collecting = false;
std::vector<Disc> collected;  // grows with the largest population, then stays

}  // namespace

void add_contribution(float x, float y, float charge, float abs_charge) {
  const Disc disc{x, y, charge, radius_of(abs_charge)};
  if (collecting) {
    collected.push_back(disc);
    return;
  }
  add_discs(&disc, 1, nullptr);
}

void collect_contributions() {
  collected.clear();
  collecting = true;
}

void add_collected_contributions(BandFinished band_finished) {
  collecting = false;
  add_discs(collected.data(), collected.size(), band_finished);
  collected.clear();
}
