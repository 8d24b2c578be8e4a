#include "field/metaball.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "field/ball_list.h"
#include "field/contribution.h"
#include "field/field_config.h"
#include "platform/random.h"

namespace {

constexpr double kMaxSpeed = 3.0;  // cells per frame, each way
constexpr std::int32_t kMayDie = 1;
// Deaths stop at this population, so it never drops below 9.
constexpr std::int32_t kMinPopulationForDeath = 10;
constexpr double kDeathFraction = 3.0;  // a charge below growth / 3 dies

// Moves one coordinate; leaving at one edge puts it exactly on the other, the overshoot dropped.
float wrapped(float position, float velocity, std::int32_t cells) {
  position = position + velocity;
  const auto last_cell = static_cast<float>(cells - 1);
  if (position > last_cell) position = 0.0f;
  if (position < 0.0f) position = last_cell;
  return position;
}

}  // namespace

void Metaball::New() {
  const FieldConfig& config = field_config;
  std::unique_ptr<Metaball> ball = balls.make_ball();
  ball->x = static_cast<float>(platform::random_int(0, config.grid_w - 1));
  ball->y = static_cast<float>(platform::random_int(0, config.grid_h - 1));
  ball->x_vec = static_cast<float>(platform::random_real(-kMaxSpeed, kMaxSpeed));
  ball->y_vec = static_cast<float>(platform::random_real(-kMaxSpeed, kMaxSpeed));
  const auto whole_limit = static_cast<std::int32_t>(config.maxcharge);
  ball->charge = static_cast<float>(platform::random_int(-whole_limit, whole_limit));
  ball->abs_charge = std::fabs(ball->charge);
  balls.AddLast(std::move(ball));
}

int Metaball::create(float px, float py, float pcharge) {
  New();
  Metaball& ball = balls.last();
  ball.x = px;
  ball.y = py;
  ball.charge = pcharge;
  ball.abs_charge = std::fabs(pcharge);
  return 0;
}

int Metaball::Update() {
  const FieldConfig& config = field_config;
  x = wrapped(x, x_vec, config.grid_w);
  y = wrapped(y, y_vec, config.grid_h);
  const double growth = config.growth;
  charge = static_cast<float>(static_cast<double>(charge) + platform::random_real(-growth, growth));
  // Both limits are tested, the lower one after the upper.
  if (charge > config.maxcharge) split_or_hold(config.maxcharge);
  if (charge < -config.maxcharge) split_or_hold(-config.maxcharge);
  abs_charge = std::fabs(charge);
  if (config.may_die == kMayDie && static_cast<double>(abs_charge) < growth / kDeathFraction &&
      balls.Count() >= kMinPopulationForDeath)
    balls.Remove(*this);
  // A metaball that has just died still adds to this frame.
  add_contribution(x, y, charge, abs_charge);
  return 0;
}

// Halves the charge and sets the other half, with the opposite sign, free as a new metaball at
// the same place; without room or without may_die the charge is held at the limit instead.
void Metaball::split_or_hold(float limit) {
  const FieldConfig& config = field_config;
  if (balls.Count() < config.maxnumber && config.may_die == kMayDie) {
    charge = static_cast<float>(static_cast<double>(charge) / 2.0);
    create(x, y, -charge);
  } else {
    charge = limit;
  }
}
