#pragma once

namespace platform {

// Opens the full-screen display showing a `width` x `height` frame: in a display mode of that
// size where the display offers one, else scaled to fit the desktop, centred, black around.
// The screen is black, the pointer sits at the frame's centre and input starts cleared.
// Returns false, after one line on standard error, when no display can be opened.
bool open_display(int width, int height);

// The pointer is not shown over the display.
void hide_pointer();

}  // namespace platform
