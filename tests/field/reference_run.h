#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "tests/field/test_settings.h"

// The field's life cycle and rendering read plainly, cell by cell, with the tables built by
// their literal searches: what the fast code must match bit for bit. It draws from the same
// random service in the same order, so from the same seed both runs see the same metaballs.
struct ReferenceBall {
  float x = 0.0f;
  float y = 0.0f;
  float x_vec = 0.0f;
  float y_vec = 0.0f;
  float charge = 0.0f;
  float abs_charge = 0.0f;
};

class ReferenceRun {
 public:
  // Settings within the bounds only.
  explicit ReferenceRun(const SettingValues& settings);

  void add_ball();  // New
  void update_pass();
  // Clears the pixels, colours every cell and resets it.
  void render();
  // Adds one metaball's contribution to the field.
  void contribute(const ReferenceBall& ball);

  float cell(std::int32_t i, std::int32_t j) const { return field_[i][j]; }
  std::uint32_t pixel(std::int32_t i, std::int32_t j) const {
    return pixels_[static_cast<std::size_t>(j) * grid_w_ + i];
  }
  std::int32_t grid_w() const { return grid_w_; }
  std::int32_t grid_h() const { return grid_h_; }
  std::size_t ball_count() const { return balls_.size(); }

 private:
  void update(std::list<ReferenceBall>::iterator ball);
  void limit_charge(ReferenceBall& ball, float limit);
  std::int32_t radius(float abs_charge) const;

  SettingValues settings_;
  std::int32_t grid_w_;
  std::int32_t grid_h_;
  std::vector<std::vector<float>> field_;  // field_[column][row]
  std::vector<std::uint32_t> pixels_;      // row by row
  std::vector<std::int32_t> radius_table_;
  std::list<ReferenceBall> balls_;
};

// The radius search of the tables, one d after the other.
std::vector<std::int32_t> reference_radius_table(float maxcharge, std::int32_t min_color);
