/*
 * Tests how a metaball is drawn, moved, split and removed, and how update_all_balls walks the list
 * while balls are added or removed during a pass. Results depend on the random stream: each test
 * reseeds with kSeed. Where a drift must be known in advance, coming_drift draws it and then
 * reseeds, so that Update draws the same value again. start_field resets the 400 x 300 grid and
 * the ball list before each case, so no case sees another's balls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "field/ball_list.h"
#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/metaball.h"
#include "platform/random.h"
#include "render/render_field.h"
#include "tests/field/test_settings.h"

namespace {

constexpr std::int32_t kSeed = 99;

// A still metaball of the given charge at (x, y), the last in `balls`.
Metaball& still_ball(float x, float y, float charge) {
  Metaball::create(x, y, charge);
  Metaball& ball = balls.last();
  ball.x_vec = 0.0f;
  ball.y_vec = 0.0f;
  return ball;
}

// The drift that the update after the next `earlier` ones will draw (each draws one while
// nothing splits), found by drawing it and seeding again.
double coming_drift(float growth, int earlier = 0) {
  platform::seed_random(kSeed);
  double drift = 0.0;
  for (int n = 0; n <= earlier; ++n)
    drift = platform::random_real(-static_cast<double>(growth), growth);
  platform::seed_random(kSeed);
  return drift;
}

// A charge within the death threshold for growth 6 but with a reach, after the drift.
constexpr double kWeakCharge = 1.5;
constexpr float kDeathGrowth = 6.0f;

TEST(MetaballNew, DrawsPositionVelocityAndChargeInThatOrder) {
  start_field();
  // The expected values are drawn first, in the order x, y, the two velocities, charge, with the
  // ranges of a 400 x 300 grid and a charge limit of 60. Reseeding makes New draw from the same
  // stream, so any other order or range shows up as a mismatch.
  platform::seed_random(kSeed);
  const float x = static_cast<float>(platform::random_int(0, 399));
  const float y = static_cast<float>(platform::random_int(0, 299));
  const float x_vec = static_cast<float>(platform::random_real(-3.0, 3.0));
  const float y_vec = static_cast<float>(platform::random_real(-3.0, 3.0));
  const float charge = static_cast<float>(platform::random_int(-60, 60));
  platform::seed_random(kSeed);
  Metaball::New();
  ASSERT_EQ(balls.Count(), 1);
  const Metaball& ball = balls.last();
  EXPECT_EQ(ball.x, x);
  EXPECT_EQ(ball.y, y);
  EXPECT_EQ(ball.x_vec, x_vec);
  EXPECT_EQ(ball.y_vec, y_vec);
  EXPECT_EQ(ball.charge, charge);
  EXPECT_EQ(ball.abs_charge, std::fabs(charge));
}

TEST(MetaballNew, BuiltInSettingsKeepSixtyWholeConstantCharges) {
  start_field();
  platform::seed_random(kSeed);
  for (int n = 0; n < 60; ++n) Metaball::New();
  std::vector<float> charges;
  for (std::int32_t k = 0; k < balls.Count(); ++k) charges.push_back(balls[k].charge);
  // Under the built-in settings, twenty frames of update and render must neither split, kill nor
  // change any charge.
  for (int frame = 0; frame < 20; ++frame) {
    update_all_balls();
    render_field_image();
  }
  ASSERT_EQ(balls.Count(), 60);
  for (std::int32_t k = 0; k < balls.Count(); ++k) {
    EXPECT_EQ(balls[k].charge, charges[k]);
    EXPECT_EQ(balls[k].charge, std::trunc(balls[k].charge));
    EXPECT_LE(balls[k].abs_charge, 60.0f);
  }
}

TEST(MetaballUpdate, WrapsToTheOppositeEdgeDroppingTheOvershoot) {
  const struct {
    float position;
    float velocity;
    float expected;
  } cases[] = {
      {398.5f, 1.0f, 0.0f}, {0.5f, -1.0f, 399.0f}, {398.0f, 1.0f, 399.0f},
      {0.0f, 0.0f, 0.0f},   {399.0f, 2.5f, 0.0f},
  };
  // Traced: 398.5 + 1 = 399.5 passes 399 and wraps to 0, not 0.5; 0.5 - 1 wraps to 399; 398 + 1
  // lands on 399 and stays. A charge of 0 keeps the field out of it.
  for (const auto& c : cases) {
    start_field();  // 400 x 300
    Metaball& ball = still_ball(c.position, c.position * 0.5f, 0.0f);
    ball.x_vec = c.velocity;
    ball.y_vec = c.velocity;
    ball.Update();
    EXPECT_EQ(ball.x, c.expected) << c.position << " + " << c.velocity;
    // The rows wrap the same way at 299.
    const float y_expected = c.position * 0.5f + c.velocity > 299.0f ? 0.0f
                             : c.position * 0.5f + c.velocity < 0.0f
                                 ? 299.0f
                                 : c.position * 0.5f + c.velocity;
    EXPECT_EQ(ball.y, y_expected) << c.position << " + " << c.velocity;
  }
}

TEST(MetaballUpdate, SplitsOrHoldsAChargeBeyondTheLimit) {
  const struct {
    float charge;
    std::int32_t may_die;
    std::int32_t maxnumber;
    float kept;
    bool splits;
  } cases[] = {
      {61.0f, 1, 60, 30.5f, true},    {-61.0f, 1, 60, -30.5f, true},
      {61.0f, 1, 1, 60.0f, false},  // the count is at maxnumber
      {61.0f, 0, 60, 60.0f, false},   {-61.0f, 0, 60, -60.0f, false},
      {-61.0f, 2, 60, -60.0f, false},  // only exactly 1 allows it
      {60.0f, 1, 60, 60.0f, false},
  };
  // A charge of 61, past the limit of 60, splits only when may_die is 1 and the count is below
  // maxnumber. The ball then keeps 30.5, and a new one of the opposite sign appears at its place.
  // Otherwise the charge is held at 60 with its sign, and exactly 60 is left alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.charge << ", may_die " << c.may_die << ", maxnumber " << c.maxnumber);
    SettingValues settings;
    settings.may_die = c.may_die;
    settings.maxnumber = c.maxnumber;
    start_field(settings);
    Metaball& ball = still_ball(20.0f, 30.0f, c.charge);
    ball.Update();
    EXPECT_EQ(ball.charge, c.kept);
    EXPECT_EQ(ball.abs_charge, std::fabs(c.kept));
    ASSERT_EQ(balls.Count(), c.splits ? 2 : 1);
    if (c.splits) {
      const Metaball& other = balls.last();
      EXPECT_EQ(other.charge, -c.kept);
      EXPECT_EQ(other.abs_charge, std::fabs(c.kept));
      EXPECT_EQ(other.x, 20.0f);
      EXPECT_EQ(other.y, 30.0f);
    }
  }
}

TEST(MetaballUpdate, AWeakChargeDiesOnlyWithMayDieGrowthAndTenBalls) {
  const struct {
    std::int32_t may_die;
    float growth;
    std::int32_t population;
    bool dies;
  } cases[] = {
      {1, kDeathGrowth, 10, true},   {1, kDeathGrowth, 9, false},
      {0, kDeathGrowth, 10, false},  {1, 0.0f, 10, false},  // nothing is below 0 / 3
      {1, -kDeathGrowth, 10, false},                        // a negative threshold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "may_die " << c.may_die << ", growth " << c.growth << ", "
                                    << c.population << " balls");
    SettingValues settings;
    settings.may_die = c.may_die;
    settings.growth = c.growth;
    start_field(settings);
    // Population - 1 strong balls far from (10, 10), so the list holds exactly the given
    // population when the weak one updates.
    for (std::int32_t n = 1; n < c.population; ++n) still_ball(200.0f, 150.0f, 50.0f);
    Metaball& ball = still_ball(10.0f, 10.0f, 0.0f);
    ball.charge = static_cast<float>(kWeakCharge - coming_drift(c.growth));
    ball.Update();
    EXPECT_EQ(balls.Count(), c.dies ? c.population - 1 : c.population);
    // Dying or not, it adds to this frame.
    EXPECT_NE(field.at(10, 10), 0.0f);
  }
}

TEST(MetaballUpdate, ADeadBallIsGoneFromTheNextFrame) {
  SettingValues settings;
  settings.may_die = 1;
  settings.growth = kDeathGrowth;
  start_field(settings);
  for (int n = 0; n < 9; ++n) still_ball(200.0f, 150.0f, 50.0f);
  Metaball& ball = still_ball(10.0f, 10.0f, 0.0f);
  ball.charge = static_cast<float>(kWeakCharge - coming_drift(settings.growth));
  ball.Update();
  ASSERT_EQ(balls.Count(), 9);
  EXPECT_NE(field.at(10, 10), 0.0f);
  // The dead ball is already out of the list, so after the next render and pass nothing shows at
  // (10, 10).
  render_field_image();
  update_all_balls();
  EXPECT_EQ(field.at(10, 10), 0.0f);
}

// The traversal: the pass moves on before Update runs.
TEST(UpdatePass, ASplitByTheLastBallWaitsForTheNextFrame) {
  SettingValues settings;
  settings.may_die = 1;
  start_field(settings);
  still_ball(50.0f, 50.0f, 10.0f);
  still_ball(300.0f, 200.0f, 61.0f);  // last; splits
  // The pass has moved past the last ball before its Update appends the new one, so the new one is
  // neither moved nor added. The parent's 30.5 alone shows at the spot, where both halves would
  // sum to 0.
  update_all_balls();
  ASSERT_EQ(balls.Count(), 3);
  const Metaball& created = balls.last();
  // Not moved and not added: only its parent's half shows at the spot.
  EXPECT_EQ(created.x, 300.0f);
  EXPECT_EQ(field.at(300, 200), 30.5f);
}

TEST(UpdatePass, ASplitByAnEarlierBallIsUpdatedInTheSamePass) {
  SettingValues settings;
  settings.may_die = 1;
  start_field(settings);
  still_ball(300.0f, 200.0f, 61.0f);  // splits
  still_ball(50.0f, 50.0f, 10.0f);
  // Here the new ball is appended behind the still unvisited second ball, so the pass reaches it
  // and moves it by its own velocity.
  update_all_balls();
  ASSERT_EQ(balls.Count(), 3);
  const Metaball& created = balls.last();
  ASSERT_NE(created.x_vec, 0.0f);
  EXPECT_EQ(created.x, 300.0f + created.x_vec);  // moved in this pass
}

TEST(UpdatePass, ABallThatDiesDoesNotDisturbThePass) {
  SettingValues settings;
  settings.may_die = 1;
  settings.growth = kDeathGrowth;
  start_field(settings);
  for (int n = 0; n < 10; ++n) still_ball(20.0f * n + 10.0f, 100.0f, 50.0f);
  Metaball& dying = balls[4];
  dying.charge = static_cast<float>(kWeakCharge - coming_drift(settings.growth, 4));
  // The others keep about 50, so only the fifth dies; each one after it is still updated once.
  for (std::int32_t k = 5; k < 10; ++k) balls[k].x_vec = 1.0f;
  update_all_balls();
  ASSERT_EQ(balls.Count(), 9);
  // Removing ball 4 shifts the rest down one place: balls[4] was ball 5, at 110 and moved by 1 to
  // 111 = 20 * 5 + 11. So no ball is skipped or moved twice.
  for (std::int32_t k = 4; k < 9; ++k) EXPECT_EQ(balls[k].x, 20.0f * (k + 1) + 11.0f) << k;
}

}  // namespace
