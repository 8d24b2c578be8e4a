#pragma once

// The discs added to the grid in bands of rows, whatever form of the weighted add: each
// instruction set's form of adding the discs is this loop with its own weighted add.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "field/add_discs.h"
#include "field/falloff_table.h"
#include "field/field_config.h"
#include "field/field_grid.h"

namespace disc_bands {

// Every cell index is below 2^13 (kMaxGridSide), so for a position of at least 2^-16 (or 0)
// the difference i - x is exact in double and trunc(|i - x|) follows the simple pattern that
// lets a row read its weights as a run. Smaller positive positions round and take the cell-by-
// cell way.
constexpr float kExactPositionMin = 0x1p-16f;
static_assert(kMaxGridSide <= 1 << 13);

// Rows worked through together: 16 rows of the built-in 400-cell grid take 25 KB, which leaves
// room in a 48 KB first-level cache for the weights that the discs read.
constexpr std::int32_t kBandRows = 16;

// The helpers below are inlined into each form of the band loop, so each gets compiled for
// that form's instruction set.
[[gnu::always_inline]] inline std::int32_t trunc_to_int(double value) {
  return static_cast<std::int32_t>(value);
}

// Cells of a row, or rows of a disc, first to last; empty where first > last.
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

  // Without rounding, trunc(dx^2) < room holds exactly when dx^2 < ceil(room), so the run is
  // the open interval x -+ sqrt(ceil(room)). Rounding can move an end by a cell, so each end is
  // checked: `settled` says whether the guess is the run, which it nearly always is. Free of
  // branches, so a loop over rows runs in vector lanes.
  [[gnu::always_inline]] inline Run guess(double vertical_squared, bool& settled) const {
    const double room = radius_squared_ - vertical_squared;
    const double reach = std::sqrt(std::max(std::ceil(room), 0.0));
    const std::int32_t first = std::clamp(trunc_to_int(std::floor(x_ - reach)) + 1, lo_, hi_);
    const std::int32_t last = std::clamp(trunc_to_int(std::ceil(x_ + reach)) - 1, lo_, hi_);
    // Every test evaluated, none skipped: && would branch, and keep the rows out of vector
    // lanes.
    const bool left_end_inner = first > lo_;
    const bool right_end_inner = last < hi_;
    settled = room > 0.0;
    settled &= inside(first, vertical_squared);
    settled &= inside(last, vertical_squared);
    settled &= !(left_end_inner & inside(first - 1, vertical_squared));
    settled &= !(right_end_inner & inside(last + 1, vertical_squared));
    return {first, last};
  }

  // The run found cell by cell from the guess; empty (first > last) when no cell passes.
  [[gnu::always_inline]] inline Run find(double vertical_squared) const {
    if (!(radius_squared_ - vertical_squared > 0.0)) return {1, 0};
    bool settled = false;
    auto [first, last] = guess(vertical_squared, settled);
    while (first > lo_ && inside(first - 1, vertical_squared)) --first;
    while (last < hi_ && inside(last + 1, vertical_squared)) ++last;
    while (first <= last && !inside(first, vertical_squared)) ++first;
    while (last >= first && !inside(last, vertical_squared)) --last;
    return {first, last};
  }

 private:
  // Only the horizontal part is truncated (dx^2 stays below 2^26, so truncating in double is
  // the integer truncation); the comparison is strict.
  [[gnu::always_inline]] inline bool inside(std::int32_t i, double vertical_squared) const {
    const double dx = static_cast<double>(i) - x_;
    return std::trunc(dx * dx) + vertical_squared < radius_squared_;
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
struct Column {
  explicit Column(float x)
      : whole(static_cast<std::int32_t>(x)), between(x != static_cast<float>(whole)) {}
  std::int32_t whole;  // X
  bool between;        // f != 0
};

template <auto weighted_add>
[[gnu::always_inline]] inline void add_in_runs(float* cells, const float* weights, Run run,
                                               Column column, double charge) {
  const std::int32_t whole = column.whole;
  if (column.between || run.last <= whole) {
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

// A disc's rows and columns within the grid.
struct Span {
  std::int32_t first_row;
  std::int32_t last_row;
  std::int32_t first_column;
  std::int32_t last_column;
};

[[gnu::always_inline]] inline Span span_of(const Disc& disc) {
  const std::int32_t r = disc.radius;
  const double x = disc.x;
  const double y = disc.y;
  return {std::max(0, trunc_to_int(y - r)), std::min(field.height() - 1, trunc_to_int(y + r)),
          std::max(0, trunc_to_int(x - r)), std::min(field.width() - 1, trunc_to_int(x + r))};
}

// The disc's rows among rows first_row to last_row: none (first > last) where it misses them or
// has no column in the grid.
[[gnu::always_inline]] inline Run rows_within(const Span& span, std::int32_t first_row,
                                              std::int32_t last_row) {
  if (span.first_column > span.last_column) return {1, 0};
  return {std::max(first_row, span.first_row), std::min(last_row, span.last_row)};
}

// One row of the disc's box, in bytes of cells.
[[gnu::always_inline]] inline std::size_t box_row_bytes(const Span& span) {
  return static_cast<std::size_t>(span.last_column - span.first_column + 1) * sizeof(float);
}

// Rows first_row to last_row (at most a band) of one disc.
template <auto weighted_add>
[[gnu::always_inline]] inline void add_disc_rows(const Disc& disc, const Span& span,
                                                 std::int32_t first_row, std::int32_t last_row) {
  const double x = disc.x;
  const double y = disc.y;
  const RowRun row_run(x, span.first_column, span.last_column,
                       static_cast<double>(disc.radius * disc.radius));
  // All guesses first: rows do not depend on each other, so they share vector lanes. A whole
  // band's worth is guessed whatever the disc covers, a loop of fixed length.
  // The flags are as wide as the runs' ends, so that one vector mode fits both.
  Run runs[kBandRows];
  std::int32_t settled[kBandRows];
  const std::int32_t rows = last_row - first_row + 1;
  for (std::int32_t k = 0; k < kBandRows; ++k) {
    const double dy = static_cast<double>(first_row + k) - y;
    bool guess_settled = false;
    runs[k] = row_run.guess(dy * dy, guess_settled);
    settled[k] = guess_settled;
  }
  const bool in_runs = disc.x == 0.0f || disc.x >= kExactPositionMin;
  const Column column(disc.x);
  const double charge = disc.charge;
  float* cells = field.row(first_row);
  const std::int32_t stride = field.stride();
  for (std::int32_t k = 0; k < rows; ++k, cells += stride) {
    const std::int32_t j = first_row + k;
    const double dy = static_cast<double>(j) - y;
    const Run run = settled[k] ? runs[k] : row_run.find(dy * dy);
    if (run.first > run.last) continue;
    const float* weights = falloff.run_row(trunc_to_int(std::fabs(dy)));
    if (in_runs)
      add_in_runs<weighted_add>(cells, weights, run, column, charge);
    else
      add_cell_by_cell(cells, weights, run, x, charge);
    field.mark_written(j, run.first, run.last);
  }
}

inline std::vector<Span> spans;  // one a disc; grows with the largest batch, then stays

constexpr std::size_t kLineBytes = 64;

[[gnu::always_inline]] inline void prefetch_cells(const float* first, std::size_t bytes) {
  const auto* start = reinterpret_cast<const char*>(first);
  for (std::size_t offset = 0; offset < bytes; offset += kLineBytes)
    __builtin_prefetch(start + offset, 1);
  __builtin_prefetch(start + bytes - 1, 1);
}

// The discs reach a band's cells in no order that the processor could foresee, and after the
// idle time between frames those cells are far away; asking for the next band while this one
// adds keeps them from arriving one miss at a time. The discs' boxes are asked for where they
// cover less than the band, as on a large grid; else the band as a whole.
[[gnu::always_inline]] inline void prefetch_band(std::int32_t first_row, std::size_t count) {
  const std::int32_t last_row = std::min(first_row + kBandRows, field.height()) - 1;
  const std::size_t row_bytes = static_cast<std::size_t>(field.width()) * sizeof(float);
  std::size_t box_bytes = 0;
  for (std::size_t n = 0; n < count; ++n) {
    const Run rows = rows_within(spans[n], first_row, last_row);
    if (rows.first <= rows.last)
      box_bytes += static_cast<std::size_t>(rows.last - rows.first + 1) * box_row_bytes(spans[n]);
  }
  const std::int32_t band_rows = last_row - first_row + 1;
  if (box_bytes >= static_cast<std::size_t>(band_rows) * row_bytes) {
    for (std::int32_t j = first_row; j <= last_row; ++j) prefetch_cells(field.row(j), row_bytes);
    return;
  }
  for (std::size_t n = 0; n < count; ++n) {
    const Span& span = spans[n];
    const Run rows = rows_within(span, first_row, last_row);
    for (std::int32_t j = rows.first; j <= rows.last; ++j)
      prefetch_cells(field.row(j) + span.first_column, box_row_bytes(span));
  }
}

template <auto weighted_add>
[[gnu::always_inline]] inline void add_discs_in_bands(const Disc* discs, std::size_t count,
                                                      BandFinished band_finished) {
  if (spans.size() < count) spans.resize(count);
  for (std::size_t n = 0; n < count; ++n) spans[n] = span_of(discs[n]);
  const std::int32_t height = field.height();
  for (std::int32_t band = 0; band < height; band += kBandRows) {
    const std::int32_t band_last = std::min(band + kBandRows, height) - 1;
    if (band_last + 1 < height) prefetch_band(band_last + 1, count);
    for (std::size_t n = 0; n < count; ++n) {
      const Run rows = rows_within(spans[n], band, band_last);
      if (rows.first <= rows.last)
        add_disc_rows<weighted_add>(discs[n], spans[n], rows.first, rows.last);
    }
    if (band_finished) band_finished(band, band_last);
  }
}

}  // namespace disc_bands
