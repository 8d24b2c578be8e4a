#pragma once

namespace platform::sdl {

// What the display offers that decides how the program opens its window, asked over a
// connection of its own before SDL has made one. Where the display is not an X server every
// answer is yes, the choice that works everywhere.
struct DisplayTraits {
  // False where x11::may_have_hardware_gl() says so.
  bool may_have_hardware_gl = true;
  // False where no window manager runs: a window placed over the whole screen then already is
  // full screen, and asking for it the window manager's way only waits for an answer.
  bool has_window_manager = true;
};

DisplayTraits display_traits();

}  // namespace platform::sdl
