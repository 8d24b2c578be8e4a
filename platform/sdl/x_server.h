#pragma once

namespace platform::sdl {

// What the display offers that decides how the program opens its window, asked over a
// connection of its own before SDL has made one. Where the display is not an X server every
// answer is yes, the choice that works everywhere.
struct DisplayTraits {
  // False where x11::may_have_hardware_gl() says so.
  bool may_have_hardware_gl = true;
  // False on X, where the program's windows are override-redirect: no window manager places or
  // stacks them, so they are placed over the monitors by hand, and asking for full screen the
  // window manager's way would only wait for an answer.
  bool placed_by_window_manager = true;
};

DisplayTraits display_traits();

}  // namespace platform::sdl
