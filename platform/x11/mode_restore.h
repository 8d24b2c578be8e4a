#pragma once

#include <chrono>

namespace platform::x11 {

// Gives the modes back (restore_modes) over a new connection of its own: the run's own
// connections may be lost, or held by a thread that waits on a server that does not answer.
// Waits at most `patience` for the server to answer that connection, and then a second at
// most for the modes; true once they are back, or when no switch was made. Only the first call
// restores; a later one waits for that restore, within its own patience.
bool give_modes_back(std::chrono::milliseconds patience);

}  // namespace platform::x11
