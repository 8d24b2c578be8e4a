#pragma once

// Turns this frame's `field` into the pixels of field_image and resets `field` to 0.0: the
// pixel of every cell shows its colour, every other pixel is transparent black. Visits only
// the chunks written this frame or the frame before, and notes the rows it visited:
// only their pixels can have changed.
void render_field_image();

// The update pass (update_all_balls) with the rendering folded in: each band of rows becomes
// pixels as soon as the pass has added everything to it, while its cells are still near.
// Leaves `field` and field_image as the pass followed by render_field_image() would.
void update_and_render_band_by_band();

// The update pass and the rendering, whichever of the two ways above is faster for the grid:
// band by band where the grid is too large to stay cached from the pass to the rendering.
void update_and_render_field();

// Draws field_image into the display's back buffer, magnified by the zoom.
void show_field_image();
