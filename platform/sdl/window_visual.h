#pragma once

namespace platform::sdl {

// Where the display is an X server whose default visual is not true colour, SDL is told to
// make the program's windows of a true-colour visual of the screen, asked over a connection of
// the program's own. False where the screen has none: nothing drawn would show its colours.
bool choose_true_colour_visual();

}  // namespace platform::sdl
