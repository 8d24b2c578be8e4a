#include "field/contribution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/cpu_features.h"
#include "field/falloff_table.h"
#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/radius_table.h"
#include "field/weighted_add.h"

namespace {

// Every cell index is below 2^13 (kMaxGridSide), so for a position of at least 2^-16 (or 0)
// the difference i - x is exact in double and trunc(|i - x|) follows the simple pattern that
// lets a row read its weights as a run. Smaller positive positions round and take the cell-by-
// cell way.
constexpr float kExactPositionMin = 0x1p-16f;
static_assert(kMaxGridSide <= 1 << 13);

// The helpers below are inlined into each variant of the loop of rows, so each gets compiled
// for that variant's instruction set.
[[gnu::always_inline]] inline std::int32_t trunc_to_int(double value) {
  return static_cast<std::int32_t>(value);
}

struct Run {
  std::int32_t first;
  std::int32_t last;
};

// The disc's cells in one row, within columns lo to hi. The test grows with |i - x| on both
// sides (every rounding step is monotonic), so they form one run.
class RowRun {
 public:
  RowRun(double x, std::int32_t lo, std::int32_t hi, double radius_squared)
      : x_(x), lo_(lo), hi_(hi), radius_squared_(radius_squared) {}

  // Empty (first > last) when no cell of the row passes.
  [[gnu::always_inline]] inline Run find(double vertical_squared) const {
    const double room = radius_squared_ - vertical_squared;
    if (!(room > 0.0)) return {1, 0};
    // Without rounding, trunc(dx^2) < room holds exactly when dx^2 < ceil(room), so the run is
    // the open interval x -+ sqrt(ceil(room)). Rounding can move an end by a cell; the exact
    // test settles both ends, and mostly just confirms them.
    const double reach = std::sqrt(std::ceil(room));
    std::int32_t first = std::clamp(trunc_to_int(std::floor(x_ - reach)) + 1, lo_, hi_);
    std::int32_t last = std::clamp(trunc_to_int(std::ceil(x_ + reach)) - 1, lo_, hi_);
    while (first > lo_ && inside(first - 1, vertical_squared)) --first;
    while (last < hi_ && inside(last + 1, vertical_squared)) ++last;
    while (first <= last && !inside(first, vertical_squared)) ++first;
    while (last >= first && !inside(last, vertical_squared)) --last;
    return {first, last};
  }

 private:
  // Only the horizontal part is truncated (dx^2 stays below 2^26, so the integer conversion
  // truncates it exactly); the comparison is strict.
  [[gnu::always_inline]] inline bool inside(std::int32_t i, double vertical_squared) const {
    const double dx = static_cast<double>(i) - x_;
    return static_cast<double>(static_cast<std::int64_t>(dx * dx)) + vertical_squared <
           radius_squared_;
  }

  double x_;
  std::int32_t lo_;
  std::int32_t hi_;
  double radius_squared_;
};

[[gnu::always_inline]] inline void add_cell_by_cell(float* cells, const float* weights, Run run,
                                                    double x, double charge) {
  for (std::int32_t i = run.first; i <= run.last; ++i) {
    const auto u = trunc_to_int(std::fabs(static_cast<double>(i) - x));
    cells[i] = static_cast<float>(static_cast<double>(cells[i]) +
                                  static_cast<double>(weights[-u]) * charge);
  }
}

// With x = X + f, trunc(|i - x|) is X - i left of and at X, and i - X - 1 right of it: one
// run of the weights row from entry first - X. Only with f = 0 is it i - X on the right, which
// skips the doubled 0 there.
template <auto weighted_add>
[[gnu::always_inline]] inline void add_in_runs(float* cells, const float* weights, Run run, float x,
                                               double charge) {
  const auto whole = static_cast<std::int32_t>(x);
  const bool between_columns = x != static_cast<float>(whole);
  if (between_columns || run.last <= whole) {
    weighted_add(cells + run.first, weights + (run.first - whole), run.last - run.first + 1,
                 charge);
    return;
  }
  if (run.first <= whole)
    weighted_add(cells + run.first, weights + (run.first - whole), whole - run.first + 1, charge);
  const std::int32_t right_first = std::max(run.first, whole + 1);
  weighted_add(cells + right_first, weights + (right_first - whole + 1), run.last - right_first + 1,
               charge);
}

std::vector<Run> row_runs;  // one a row; grows with the tallest grid, then stays

template <auto weighted_add>
[[gnu::always_inline]] inline void add_disc(float x, float y, float charge, float abs_charge) {
  const std::int32_t r = radius_of(abs_charge);
  const double xd = x;
  const double yd = y;
  const std::int32_t first_column = std::max(0, trunc_to_int(xd - r));
  const std::int32_t last_column = std::min(field.width() - 1, trunc_to_int(xd + r));
  const std::int32_t first_row = std::max(0, trunc_to_int(yd - r));
  const std::int32_t last_row = std::min(field.height() - 1, trunc_to_int(yd + r));
  if (first_column > last_column) return;

  const RowRun row_run(xd, first_column, last_column, static_cast<double>(r * r));
  // All runs first: rows do not depend on each other, so their square roots overlap.
  if (row_runs.size() < static_cast<std::size_t>(field.height())) row_runs.resize(field.height());
  for (std::int32_t j = first_row; j <= last_row; ++j) {
    const double dy = static_cast<double>(j) - yd;
    row_runs[j] = row_run.find(dy * dy);
  }

  const bool in_runs = x == 0.0f || x >= kExactPositionMin;
  const double factor = charge;
  for (std::int32_t j = first_row; j <= last_row; ++j) {
    const Run run = row_runs[j];
    if (run.first > run.last) continue;
    float* cells = field.row(j);
    const float* weights = falloff.run_row(trunc_to_int(std::fabs(static_cast<double>(j) - yd)));
    if (in_runs)
      add_in_runs<weighted_add>(cells, weights, run, x, factor);
    else
      add_cell_by_cell(cells, weights, run, xd, factor);
    field.mark_written(j, run.first, run.last);
  }
}

void add_disc_portable(float x, float y, float charge, float abs_charge) {
  add_disc<weighted_add_portable>(x, y, charge, abs_charge);
}

[[gnu::target("avx2,fma")]] void add_disc_avx2(float x, float y, float charge, float abs_charge) {
  add_disc<weighted_add_avx2>(x, y, charge, abs_charge);
}

[[gnu::target("avx512f")]] void add_disc_avx512(float x, float y, float charge, float abs_charge) {
  add_disc<weighted_add_avx512>(x, y, charge, abs_charge);
}

using AddDisc = void (*)(float x, float y, float charge, float abs_charge);
const AddDisc add_disc_here = platform::cpu_has_avx512()     ? add_disc_avx512
                              : platform::cpu_has_avx2_fma() ? add_disc_avx2
                                                   : add_disc_portable;

}  // namespace

void add_contribution(float x, float y, float charge, float abs_charge) {
  add_disc_here(x, y, charge, abs_charge);
}
