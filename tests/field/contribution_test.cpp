#include <gtest/gtest.h>

#include <cstdint>

#include "field/ball_list.h"
#include "field/field_grid.h"
#include "field/metaball.h"
#include "tests/field/reference_run.h"
#include "tests/field/test_settings.h"

namespace {

// The field after one still metaball's update, built-in settings (entry 2 of the radius table,
// charge 1, is 10).
void one_still_ball(float x, float y, float charge) {
  start_field();
  Metaball::create(x, y, charge);
  Metaball& ball = balls.last();
  ball.x_vec = 0.0f;
  ball.y_vec = 0.0f;
  ball.Update();
}

struct Cell {
  std::int32_t i;
  std::int32_t j;
  float value;
};

TEST(Contribution, TheWorkedExampleOfAUnitCharge) {
  const Cell cells[] = {
      {10, 10, 1.0f},  {11, 10, 1.0f},         {10, 11, 1.0f},         {11, 11, 0.5f},
      {12, 10, 0.25f}, {19, 10, 1.0f / 81.0f}, {10, 19, 1.0f / 81.0f}, {20, 10, 0.0f},
      {10, 20, 0.0f},  {9, 10, 1.0f},          {1, 10, 1.0f / 81.0f},  {0, 10, 0.0f},
  };
  for (const float sign : {1.0f, -1.0f}) {
    one_still_ball(10.0f, 10.0f, sign);
    for (const Cell& c : cells)
      EXPECT_EQ(field.at(c.i, c.j), sign * c.value) << "(" << c.i << ", " << c.j << ") " << sign;
  }
}

TEST(Contribution, AColumnNearTheEdgeOfTheDiscTouchesOnlyTheRowsInside) {
  one_still_ball(10.0f, 10.0f, 1.0f);
  for (std::int32_t j = 0; j < 25; ++j) {
    const bool inside = j >= 6 && j <= 14;  // 81 + (j - 10)^2 < 100
    EXPECT_EQ(field.at(19, j) != 0.0f, inside) << j;
  }
}

TEST(Contribution, TheHorizontalPartIsTruncated) {
  // (15 - 5.5)^2 = 90.25 counts as 90. With the row 3.15 away that gives 99.92, inside, though
  // the plain squared distance is 100.17; the next row out is outside.
  one_still_ball(5.5f, 10.15f, 1.0f);
  EXPECT_NE(field.at(15, 10), 0.0f);
  EXPECT_NE(field.at(15, 7), 0.0f);
  EXPECT_EQ(field.at(15, 6), 0.0f);
}

TEST(Contribution, StopsAtTheGridEdgeWithoutWrapping) {
  one_still_ball(2.0f, 150.0f, 1.0f);
  EXPECT_NE(field.at(0, 150), 0.0f);
  EXPECT_NE(field.at(11, 150), 0.0f);
  for (std::int32_t i = 380; i < 400; ++i) EXPECT_EQ(field.at(i, 150), 0.0f) << i;
}

TEST(Contribution, TheReachFollowsTheWholePartOfTheAbsoluteCharge) {
  for (const float charge : {37.9f, -37.9f}) {
    one_still_ball(200.0f, 150.0f, charge);  // radius 60
    EXPECT_NE(field.at(259, 150), 0.0f) << charge;
    EXPECT_EQ(field.at(260, 150), 0.0f) << charge;
    EXPECT_EQ(field.at(200, 150), charge) << charge;
  }
}

TEST(Contribution, AZeroChargeAddsNothing) {
  one_still_ball(200.0f, 150.0f, 0.0f);
  for (std::int32_t j = 0; j < field.height(); ++j)
    for (std::int32_t i = 0; i < field.width(); ++i) ASSERT_EQ(field.at(i, j), 0.0f);
}

// Positions this close to 0 do not subtract exactly from a cell index in double; the
// contribution must still follow the plain reading.
TEST(Contribution, PositionsNearZeroMatchThePlainReading) {
  const SettingValues settings;
  for (const float x : {1e-7f, 3e-6f, 0x1p-17f, 0x1p-16f, 1e-30f}) {
    for (const float y : {0.0f, 1e-7f, 7.25f}) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      one_still_ball(x, y, 60.0f);
      ReferenceRun reference(settings);
      ReferenceBall ball;
      ball.x = x;
      ball.y = y;
      ball.charge = 60.0f;
      ball.abs_charge = 60.0f;
      reference.contribute(ball);
      for (std::int32_t j = 0; j < 90; ++j)
        for (std::int32_t i = 0; i < 90; ++i)
          ASSERT_EQ(field.at(i, j), reference.cell(i, j)) << "(" << i << ", " << j << ")";
    }
  }
}

}  // namespace
