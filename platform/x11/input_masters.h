#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

// XInput 2 gives a display several pairs of master keyboard and pointer, each with its own focus;
// the core grabs of the run's connection hold only the pair that connection uses. Every other
// master, also one made during the run, is grabbed here for the run's window over the desk's own
// connection (its events come through desk_changed()), so that whatever it types or clicks comes
// to the run, wherever another client sets its focus.
namespace platform::x11 {

// Starts holding the other masters for `window`, whose client's core grabs hold its own pair.
void hold_input_masters(Window window);

// An event read from the desk's connection; those of XInput 2 are taken in.
void note_master_event(XEvent& event);

// Asks for the grabs again, where the server or another client ended one; called as often as
// the core grabs are asked for.
void keep_masters_held();

// What the other masters typed and clicked since the last call.
struct MasterInput {
  std::vector<std::int32_t> typed;  // characters, as the core keyboard's map gives them
  std::vector<int> pressed;         // X's button numbers
  std::vector<int> released;
};
MasterInput take_master_input();

}  // namespace platform::x11
