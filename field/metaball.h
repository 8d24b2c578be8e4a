#pragma once

#include "field/add_discs.h"
#include "settings/settings.h"

// One charged blob drifting across the field grid. Positions are in cells, velocities in cells
// per frame; abs_charge is kept equal to |charge| by everything that sets charge.
class Metaball {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float x_vec = 0.0f;
  float y_vec = 0.0f;
  float charge = 0.0f;
  float abs_charge = 0.0f;

  // Loads the settings (the values that `run_reading`, the run's first load, gave), builds
  // field, field_image, radius_table and falloff, and lists the settings document on standard
  // output.
  static int init(SettingsReading run_reading);
  // Makes one metaball with a random position, velocity and whole charge, drawn in that
  // order, and appends it to `balls`.
  static void New();
  // A new metaball (as New) moved to (px, py) with charge pcharge; its velocity stays random.
  static int create(float px, float py, float pcharge);
  // One frame of this metaball: move with wrap-around, drift the charge, split or hold it at
  // the limit, maybe leave `balls`, and add the contribution to `field`.
  int Update();
  // Renders `field` into field_image, resets `field` to 0 and shows the image magnified by
  // the zoom.
  static int draw();

 private:
  void split_or_hold(float limit);
};

// One update pass over `balls` in list order. The cursor moves to the successor before each
// Update runs: a metaball removing itself does not disturb the pass, and one appended while the
// last metaball updates is first updated next frame. `band_finished` is called for each band of
// `field` once the pass has added everything to it, as add_discs does.
void update_all_balls(BandFinished band_finished = nullptr);
