#pragma once

#include "pixels/image_view.h"

namespace platform {

// The back buffer of the open display, full screen (display.h) or a host's window
// (window_display.h).

// Fills the whole back buffer with black.
void clear_back_buffer();

// Draws `image` onto the back buffer with its top-left corner at the display's top-left,
// each pixel covering a `scale` x `scale` square: bilinear filtering, outermost pixels
// repeated at the edges, and a mask that keeps the back buffer wherever the interpolated
// alpha is below 128. The drawing scale is 1 again afterwards.
void draw_image_scaled(const pixels::ImageView& image, int scale);

// Shows the back buffer, paced to 60 frames a second.
void present_frame();

}  // namespace platform
