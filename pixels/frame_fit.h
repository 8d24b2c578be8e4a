#pragma once

namespace pixels {

// Where the program's frame sits in the window: scaled uniformly to fit, centred.
struct FrameFit {
  int frame_width = 0;
  int frame_height = 0;
  double scale = 1.0;  // window pixels per frame pixel
  int origin_x = 0;    // window position of the frame's top-left corner
  int origin_y = 0;
  int anchor_x = 0;  // window pixel that shows the frame's centre pixel
  int anchor_y = 0;
};

FrameFit fit_frame(int frame_width, int frame_height, int window_width, int window_height);

// Window pixel to frame pixel, clamped to the frame. Measured from the centre anchor so that
// the pointer placed on the anchor reads exactly the centre (width / 2, height / 2) at any
// scale, and the identity when the scale is 1.
int window_to_frame_x(const FrameFit& fit, int window_x);
int window_to_frame_y(const FrameFit& fit, int window_y);

// Frame pixel to the window pixel under its middle, the other way round: for a scale of 1 or
// more, window_to_frame of it gives the frame pixel back.
int frame_to_window_x(const FrameFit& fit, int frame_x);
int frame_to_window_y(const FrameFit& fit, int frame_y);

}  // namespace pixels
