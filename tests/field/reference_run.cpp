/*
 * A slow, plain model of the metaball field for the tests. update_pass moves each ball, walks its
 * charge at random and adds its disc into the column-major field_, and render turns field_ into
 * row-major pixels_ and zeroes it for the next pass. Spawning and dying change balls_ during a
 * pass. All randomness comes from platform::random_int and random_real in a fixed order, so equal
 * seeds give equal runs.
 */
#include "tests/field/reference_run.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace {

// Truncates toward zero, as static_cast does; for example, -2.7 gives -2.
std::int32_t trunc_to_int(double value) { return static_cast<std::int32_t>(value); }

// The weight is 1/(u²+v²), and the centre weighs 1; for example, (2,1) gives 0.2 and (1,0) gives
// 1.
float falloff(std::int32_t u, std::int32_t v) {
  if (u == 0 && v == 0) return 1.0f;
  return static_cast<float>(1.0 / (static_cast<double>(u) * u + static_cast<double>(v) * v));
}

// The result is |v|*1000 truncated and capped at 255; for example, 0.1 gives 100 and 0.3 gives
// 255.
std::uint32_t intensity(float v) {
  std::int32_t c = trunc_to_int(std::fabs(static_cast<double>(v) * 1000.0));
  if (c > 255) c = 255;
  return static_cast<std::uint32_t>(c);
}

}  // namespace

// Entry k is the largest d with 500k ≥ min_color·d². For k=1 and min_color 10, d=7 passes (490 ≤
// 500) and d=8 fails (640), so the entry is 7. Entry 0 is 0 whenever min_color is positive.
std::vector<std::int32_t> reference_radius_table(float maxcharge, std::int32_t min_color) {
  std::vector<std::int32_t> table(
      std::max(0, trunc_to_int(static_cast<double>(maxcharge) * 2.0 + 1.0)));
  const float limit = maxcharge;
  for (float c = 0.0f; c <= limit; c = c + 0.5f) {
    // 1000 * c / d^2 >= min_color, decided exactly: c is k / 2.
    const std::int64_t k = trunc_to_int(c * 2.0);
    float d = 0.0f;
    do {
      d = d + 1.0f;
    } while (500 * k >= min_color * static_cast<std::int64_t>(d) * static_cast<std::int64_t>(d));
    table[k] = trunc_to_int(d - 1.0);
  }
  return table;
}

ReferenceRun::ReferenceRun(const SettingValues& settings)
    : settings_(settings),
      grid_w_(settings.res_x / settings.zoom),
      grid_h_(settings.res_y / settings.zoom),
      field_(grid_w_, std::vector<float>(grid_h_, 0.0f)),
      pixels_(static_cast<std::size_t>(grid_w_) * grid_h_, 0),
      radius_table_(reference_radius_table(settings.maxcharge, settings.min_color)) {}

void ReferenceRun::add_ball() {
  ReferenceBall ball;
  // Draw order is x, y, x_vec, y_vec, charge; the fast code must draw in this same order to match.
  ball.x = static_cast<float>(platform::random_int(0, grid_w_ - 1));
  ball.y = static_cast<float>(platform::random_int(0, grid_h_ - 1));
  ball.x_vec = static_cast<float>(platform::random_real(-3.0, 3.0));
  ball.y_vec = static_cast<float>(platform::random_real(-3.0, 3.0));
  // The charge is a whole number between the truncated bounds; for a maxcharge of 60.7 it lies
  // between -60 and 60.
  ball.charge = static_cast<float>(
      platform::random_int(trunc_to_int(-settings_.maxcharge), trunc_to_int(settings_.maxcharge)));
  ball.abs_charge = std::fabs(ball.charge);
  balls_.push_back(ball);
}

void ReferenceRun::update_pass() {
  // A list cursor: appending while it stands at the end leaves it there.
  for (auto cursor = balls_.begin(); cursor != balls_.end();) {
    const auto current = cursor;
    ++cursor;
    update(current);
  }
}

void ReferenceRun::update(std::list<ReferenceBall>::iterator it) {
  ReferenceBall& ball = *it;
  ball.x = ball.x + ball.x_vec;
  // Wrapping: a ball past the last column jumps to column 0, and one below 0 jumps to the last
  // column.
  if (ball.x > grid_w_ - 1) ball.x = 0.0f;
  if (ball.x < 0.0f) ball.x = static_cast<float>(grid_w_ - 1);
  ball.y = ball.y + ball.y_vec;
  if (ball.y > grid_h_ - 1) ball.y = 0.0f;
  if (ball.y < 0.0f) ball.y = static_cast<float>(grid_h_ - 1);
  ball.charge =
      static_cast<float>(ball.charge + platform::random_real(-static_cast<double>(settings_.growth),
                                                             settings_.growth));
  // Only one of these two checks can fire, because limit_charge moves the charge back inside
  // ±maxcharge.
  if (ball.charge > settings_.maxcharge) limit_charge(ball, settings_.maxcharge);
  if (ball.charge < -settings_.maxcharge) limit_charge(ball, -settings_.maxcharge);
  ball.abs_charge = std::fabs(ball.charge);
  // The copy is kept because erase destroys *it, yet the dying ball still adds its last state to
  // this frame.
  const ReferenceBall last_state = ball;
  // A ball dies only when dying is on, its charge is below a third of growth, and at least ten
  // balls remain.
  if (settings_.may_die == 1 && ball.abs_charge < settings_.growth / 3.0 && balls_.size() > 9)
    balls_.erase(it);
  contribute(last_state);
}

void ReferenceRun::limit_charge(ReferenceBall& ball, float limit) {
  if (static_cast<std::int32_t>(balls_.size()) < settings_.maxnumber && settings_.may_die == 1) {
    // The ball splits: it keeps half its charge, and the new ball takes the opposite half at the
    // same spot. `ball` stays valid across push_back because std::list never moves its elements.
    ball.charge = static_cast<float>(ball.charge / 2.0);
    // add_ball still makes all five draws and keeps the drawn velocity; only its position and
    // charges are overwritten.
    add_ball();
    ReferenceBall& created = balls_.back();
    created.x = ball.x;
    created.y = ball.y;
    created.charge = -ball.charge;
    created.abs_charge = std::fabs(created.charge);
  } else {
    ball.charge = limit;
  }
}

std::int32_t ReferenceRun::radius(float abs_charge) const {
  // Only the whole part of the charge is used: 37.9 gives index 74, which is an even entry.
  const double index = 2.0 * std::trunc(abs_charge);
  if (index > static_cast<double>(radius_table_.size() - 1)) return radius_table_.back();
  return radius_table_[static_cast<std::size_t>(index)];
}

void ReferenceRun::contribute(const ReferenceBall& ball) {
  const std::int32_t r = radius(ball.abs_charge);
  // The bounding square runs from x−r to x+r with each end truncated. With r = 0 the disc test
  // below never holds, so no cell changes.
  const std::int32_t first_column = trunc_to_int(ball.x - static_cast<double>(r));
  const std::int32_t last_column = trunc_to_int(ball.x + static_cast<double>(r));
  const std::int32_t first_row = trunc_to_int(ball.y - static_cast<double>(r));
  const std::int32_t last_row = trunc_to_int(ball.y + static_cast<double>(r));
  for (std::int32_t i = first_column; i <= last_column; ++i) {
    if (i < 0 || i > grid_w_ - 1) continue;
    const double dx = i - static_cast<double>(ball.x);
    // The horizontal squared distance is truncated before the disc test, while dy² is not.
    const std::int32_t h = trunc_to_int(dx * dx);
    for (std::int32_t j = first_row; j <= last_row; ++j) {
      if (j < 0 || j > grid_h_ - 1) continue;
      const double dy = j - static_cast<double>(ball.y);
      if (h + dy * dy < r * r) {
        // The weight uses the truncated axis distances, so every cell at |dx| below 1 on the
        // centre row gets weight 1.
        const float weight = falloff(trunc_to_int(std::fabs(dx)), trunc_to_int(std::fabs(dy)));
        field_[i][j] = static_cast<float>(field_[i][j] + static_cast<double>(weight) * ball.charge);
      }
    }
  }
}

void ReferenceRun::render() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  for (std::int32_t x = 0; x < grid_w_; ++x) {
    for (std::int32_t y = 0; y < grid_h_; ++y) {
      const float v = field_[x][y];
      std::uint32_t& pixel = pixels_[static_cast<std::size_t>(y) * grid_w_ + x];
      // A value of +v sets the byte at bit 16 and −v the byte at bit 8. Any |v| below 0.001 leaves
      // the pixel at 0.
      if (v >= 0.001f)
        pixel = 0xFF000000 + intensity(v) * 65536;
      else if (v <= -0.001f)
        pixel = 0xFF000000 + intensity(v) * 256;
      // Zeroing here means the next update_pass adds into an empty field.
      field_[x][y] = 0.0f;
    }
  }
}
