#include "field/radius_table.h"

#include <cmath>
#include <cstddef>

std::vector<std::int32_t> radius_table;

namespace {

// Charge k / 2 and threshold m: the test 1000 * (k / 2) / r^2 >= m is exactly the integer
// comparison m * r^2 <= 500 * k, so the entry is the whole square root of (500 * k) / m.
constexpr std::int64_t kThousandthsPerHalfCharge = 500;

std::int32_t whole_square_root(std::int64_t value) {
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return static_cast<std::int32_t>(root);
}

}  // namespace

std::vector<std::int32_t> make_radius_table(float maxcharge, std::int32_t min_color) {
  const auto entries = static_cast<std::int32_t>(static_cast<double>(maxcharge) * 2.0 + 1.0);
  std::vector<std::int32_t> table(entries > 0 ? entries : 0);
  for (std::size_t k = 0; k < table.size(); ++k)
    table[k] =
        whole_square_root(kThousandthsPerHalfCharge * static_cast<std::int64_t>(k) / min_color);
  return table;
}

std::int32_t radius_of(float abs_charge) {
  const std::size_t last = radius_table.size() - 1;
  // Entry 2 * trunc(abs_charge) exists exactly while trunc(abs_charge) <= last / 2.
  const auto first_beyond = static_cast<float>(last / 2 + 1);
  if (!(abs_charge < first_beyond)) return radius_table[last];
  return radius_table[2 * static_cast<std::size_t>(abs_charge)];
}
