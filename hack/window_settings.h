#pragma once

#include "hack/hack_options.h"

// The built-in screen of 800 x 600 at zoom 2 has 300 rows of cells. A hack keeps about that
// many in any window, so that a preview pane and a large monitor show the same picture.
inline constexpr int kAutomaticZoomRows = SettingValues{}.res_y / SettingValues{}.zoom;

// The cell size for a window `height` pixels high: the one that gives the nearest to
// kAutomaticZoomRows rows, and at least 1.
int automatic_zoom(int height);

// The settings as the full-screen run would use them on a screen of `width` x `height`, with
// the cell size chosen for that size unless --zoom fixed it.
SettingValues settings_for_window(const HackOptions& options, int width, int height);
