// The NEON forms of the hot passes against their plain forms, each on one row of a 3840-pixel
// wide screen: the same call with the same data, so the two names of a pass compare directly.
// The NEON forms are the entries of their tables; arm64 builds only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "field/add_discs.h"
#include "field/weighted_add.h"
#include "magnify/byte_rows.h"
#include "magnify/forms.h"
#include "magnify/pixel_streaming.h"
#include "magnify/quarter_blend.h"
#include "magnify/tap_rows.h"
#include "render/colour_cells.h"
#include "tests/magnify/column_taps.h"

namespace {

constexpr int kRow = 3840;
// Four bytes to a pixel: the byte blends work on one screen row's pixels as 3840 x 4 = 15360
// bytes.
constexpr int kBytes = 4 * kRow;

template <typename T>
std::vector<T> random_values(std::size_t count, unsigned limit) {
  // A fixed seed gives the same data on every run, and to the plain and NEON forms alike; values
  // run from 0 to limit - 1.
  std::mt19937 generator(7);
  std::vector<T> values(count);
  for (T& value : values) value = static_cast<T>(generator() % limit);
  return values;
}

// Two rows of pixels and a target of kSpreadRows rows, each beginning a 64-byte line.
struct Rows {
  std::vector<std::uint32_t> upper = random_values<std::uint32_t>(kRow + 2, 0xFFFFFFFFu);
  std::vector<std::uint32_t> lower = random_values<std::uint32_t>(kRow + 2, 0xFFFFFFFFu);
  // spread_rows writes its zoom rows kRow pixels apart here, so the target holds kSpreadRows whole
  // rows.
  std::vector<std::uint32_t> out = std::vector<std::uint32_t>(kRow * magnify::kSpreadRows);
};

void filter_row(benchmark::State& state, magnify::FilterRow form, int zoom) {
  Rows rows;
  // The image row that `zoom` magnifies to the width of the screen.
  const magnify::ColumnTapTable table = test_support::taps_for(zoom, kRow / zoom, kRow);
  for (auto _ : state) {
    // At zoom 3 the source row is 3840 / 3 = 1280 pixels, filtered into 3840 target columns
    // starting at column 0.
    form(rows.upper.data(), kRow / zoom, table.view(), 0, kRow, rows.out.data());
    // Keeps the compiler from treating the writes to out as dead and dropping or merging them
    // across iterations.
    benchmark::ClobberMemory();
  }
}

// `zoom` target rows between two filtered rows, as at that magnification.
void spread_rows(benchmark::State& state, magnify::SpreadRows form, int zoom) {
  Rows rows;
  std::vector<std::uint16_t> weights;
  // Each target row's weight in 256ths, rising from 0: at zoom 3 they are 0, 85 and 170.
  for (int r = 0; r < zoom; ++r) weights.push_back(static_cast<std::uint16_t>(256 * r / zoom));
  for (auto _ : state) {
    // Cached stores and black for masked pixels, the same choices for both forms, so only the
    // form's own work differs.
    form(rows.upper.data(), rows.lower.data(), weights.data(), zoom, kRow, rows.out.data(), kRow,
         magnify::MaskedPixels::kBlack, magnify::PixelStores::kCached, {});
    benchmark::ClobberMemory();
  }
}

void double_row(benchmark::State& state, magnify::DoubleRow form) {
  Rows rows;
  for (auto _ : state) {
    // Reads kRow / 2 = 1920 source pixels, starting one pixel into the row.
    form(rows.upper.data() + 1, kRow / 2, rows.out.data());
    benchmark::ClobberMemory();
  }
}

void quarter_rows(benchmark::State& state, magnify::QuarterRows form) {
  Rows rows;
  for (auto _ : state) {
    form(rows.upper.data(), rows.lower.data(), kRow, rows.out.data(),
         magnify::MaskedPixels::kBlack);
    benchmark::ClobberMemory();
  }
}

void stream_pixels(benchmark::State& state, magnify::StreamPixels form) {
  Rows rows;
  for (auto _ : state) {
    form(rows.upper.data(), rows.out.data(), kRow);
    // Called after each row, as screen_floor does after its frame, so finishing the stores is
    // timed too.
    magnify::streaming_done();
    benchmark::ClobberMemory();
  }
}

void blend_bytes_weighted(benchmark::State& state, magnify::BlendBytesWeighted form) {
  const auto a = random_values<std::uint8_t>(kBytes, 256);
  const auto b = random_values<std::uint8_t>(kBytes, 256);
  const auto wb = random_values<std::uint16_t>(kBytes, 257);
  std::vector<std::uint16_t> wa;
  // Each byte's two weights add to 256: a weight of 100 pairs with 156.
  for (const std::uint16_t w : wb) wa.push_back(static_cast<std::uint16_t>(256 - w));
  std::vector<std::uint8_t> out(kBytes);
  for (auto _ : state) {
    form(a.data(), b.data(), wa.data(), wb.data(), out.data(), kBytes);
    benchmark::ClobberMemory();
  }
}

void blend_bytes_constant(benchmark::State& state, magnify::BlendBytesConstant form) {
  const auto a = random_values<std::uint8_t>(kBytes, 256);
  const auto b = random_values<std::uint8_t>(kBytes, 256);
  std::vector<std::uint8_t> out(kBytes);
  for (auto _ : state) {
    // Constant weights that also add to 256, 171 + 85, about two thirds and one third.
    form(a.data(), b.data(), 171, 85, out.data(), kBytes);
    benchmark::ClobberMemory();
  }
}

void mask_row(benchmark::State& state, magnify::MaskRow form) {
  Rows rows;
  for (auto _ : state) {
    // kKeep here, where the other row passes take kBlack.
    form(rows.upper.data(), rows.out.data(), kRow, magnify::MaskedPixels::kKeep);
    benchmark::ClobberMemory();
  }
}

// The cells are filled again before each colouring, which zeroes them: the copy is the same
// for both forms.
void colour_cells(benchmark::State& state, ColourCells form) {
  std::mt19937 generator(7);
  std::uniform_real_distribution<float> value(-0.3f, 0.3f);
  std::vector<float> values(kRow);
  for (float& v : values) v = value(generator);
  std::vector<float> cells(kRow);
  std::vector<std::uint32_t> pixels(kRow);
  for (auto _ : state) {
    std::copy(values.begin(), values.end(), cells.begin());
    form(cells.data(), pixels.data(), kRow);
    benchmark::ClobberMemory();
  }
}

void weighted_add(benchmark::State& state, WeightedAdd form) {
  std::vector<float> cells(kRow, 0.5f);
  const std::vector<float> weights(kRow, 0.25f);
  for (auto _ : state) {
    // The cells are never refilled between iterations, unlike in colour_cells.
    form(cells.data(), weights.data(), kRow, 1e-9);
    benchmark::ClobberMemory();
  }
}

template <typename Form, typename... Args>
void register_pair(const std::string& pass, void (*run)(benchmark::State&, Form, Args...),
                   Form plain, Form neon, Args... args) {
  // Registers pass/plain and pass/neon; the arguments after the form are forwarded to run
  // unchanged for both.
  benchmark::RegisterBenchmark((pass + "/plain").c_str(), run, plain, args...);
  benchmark::RegisterBenchmark((pass + "/neon").c_str(), run, neon, args...);
}

// Runs during static initialization, so every pair is registered before the benchmark runner lists
// them.
const bool kRegistered = [] {
  // Only filtering and spreading depend on the magnification; each gets one pair per zoom, named
  // for example filter_row_zoom3/neon.
  for (const int zoom : {2, 3, 5}) {
    const std::string at = "_zoom" + std::to_string(zoom);
    register_pair("filter_row" + at, filter_row, magnify::filter_row_plain,
                  magnify::kNeonForms.filter_row, zoom);
    register_pair("spread_rows" + at, spread_rows, magnify::spread_rows_plain,
                  magnify::kNeonForms.spread_rows, zoom);
  }
  register_pair("double_row", double_row, magnify::double_row_plain,
                magnify::kNeonForms.double_row);
  register_pair("quarter_rows", quarter_rows, magnify::quarter_rows_plain,
                magnify::kNeonForms.quarter_rows);
  register_pair("stream_pixels", stream_pixels, magnify::stream_pixels_plain,
                magnify::kNeonForms.stream_pixels);
  register_pair("blend_bytes_weighted", blend_bytes_weighted, magnify::blend_bytes_weighted_plain,
                magnify::kNeonForms.blend_bytes_weighted);
  register_pair("blend_bytes_constant", blend_bytes_constant, magnify::blend_bytes_constant_plain,
                magnify::kNeonForms.blend_bytes_constant);
  register_pair("mask_row", mask_row, magnify::mask_row_plain, magnify::kNeonForms.mask_row);
  register_pair("colour_cells", colour_cells, colour_cells_portable, kNeonColouring.colour_cells);
  // Form is deduced from run, plain and neon alike, so the plain form is spelled as a WeightedAdd
  // for the three to agree.
  register_pair("weighted_add", weighted_add, WeightedAdd{weighted_add_portable},
                kNeonDiscForms.weighted_add);
  return true;
}();

}  // namespace
