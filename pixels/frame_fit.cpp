/*
 * Fits the frame into the window at the largest uniform scale that suits both sides, centres it,
 * and maps pixels both ways around an anchor. For example, a 100×50 frame in a 300×200 window gets
 * scale 3, origin (0, 25) and anchor (151, 101). Window x 151 maps to frame 50, window x 0 clamps
 * to frame 0, and frame 0 maps back to window x 1.
 */
#include "pixels/frame_fit.h"

#include <algorithm>
#include <cmath>

namespace pixels {

namespace {

// The window pixel under the middle of frame pixel `centre`.
int anchor(int origin, int centre, double scale) {
  // centre + 0.5 is the middle of the frame pixel, and the floor picks the window pixel that
  // contains it.
  return origin + static_cast<int>(std::floor((centre + 0.5) * scale));
}

int to_frame(int window, int anchor, int centre, int frame_size, double scale) {
  // Adding 0.5 before the floor rounds to the nearest frame pixel. The upper bound of at least 0
  // keeps the clamp range valid for an empty frame.
  const int frame = centre + static_cast<int>(std::floor((window - anchor) / scale + 0.5));
  return std::clamp(frame, 0, std::max(frame_size - 1, 0));
}

int to_window(int frame, int anchor, int centre, double scale) {
  return anchor + static_cast<int>(std::floor((frame - centre) * scale + 0.5));
}

}  // namespace

FrameFit fit_frame(int frame_width, int frame_height, int window_width, int window_height) {
  FrameFit fit;
  fit.frame_width = frame_width;
  fit.frame_height = frame_height;
  // A size of zero or less keeps the default scale of 1 and avoids dividing by zero.
  if (frame_width > 0 && frame_height > 0 && window_width > 0 && window_height > 0)
    fit.scale = std::min(static_cast<double>(window_width) / frame_width,
                         static_cast<double>(window_height) / frame_height);
  const auto shown = [&](int size) { return static_cast<int>(std::floor(size * fit.scale)); };
  fit.origin_x = (window_width - shown(frame_width)) / 2;
  fit.origin_y = (window_height - shown(frame_height)) / 2;
  fit.anchor_x = anchor(fit.origin_x, frame_width / 2, fit.scale);
  fit.anchor_y = anchor(fit.origin_y, frame_height / 2, fit.scale);
  return fit;
}

int window_to_frame_x(const FrameFit& fit, int window_x) {
  return to_frame(window_x, fit.anchor_x, fit.frame_width / 2, fit.frame_width, fit.scale);
}

int window_to_frame_y(const FrameFit& fit, int window_y) {
  return to_frame(window_y, fit.anchor_y, fit.frame_height / 2, fit.frame_height, fit.scale);
}

int frame_to_window_x(const FrameFit& fit, int frame_x) {
  return to_window(frame_x, fit.anchor_x, fit.frame_width / 2, fit.scale);
}

int frame_to_window_y(const FrameFit& fit, int frame_y) {
  return to_window(frame_y, fit.anchor_y, fit.frame_height / 2, fit.scale);
}

}  // namespace pixels
