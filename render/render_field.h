#pragma once

// Turns this frame's `field` into the pixels of field_image and resets `field` to 0.0: the
// pixel of every cell shows its colour, every other pixel is transparent black. Visits only
// the chunks written this frame or the frame before, and notes the rows it visited:
// only their pixels can have changed.
void render_field_image();
