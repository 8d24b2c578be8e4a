#pragma once

namespace platform::sdl {

// Where the pointer lies in the window that shows the animation, as the X server has it now,
// wherever it is on the screen; false where that window is not on X, or the pointer is on
// another screen.
bool pointer_in_animation_window(int& x, int& y);

}  // namespace platform::sdl
