#pragma once

#include <chrono>

namespace platform::x11 {

// Gives the modes back. The requests worked out beforehand (plan_restore) go first, over the
// connection kept for them (send_restore), before this call returns: a server that is grabbed by
// another client, or stopped, takes them once it reads from the program again. Where they are
// refused, as when the desk changed meanwhile, or could not be sent, the modes are restored from
// the desk as it stands (restore_modes) over the desk's own connection, or over a new one where
// that no longer works. Waits at most `patience` for the server to answer, and then a second at
// most for the modes; true once they are back, or when no switch was made. Only the first call
// restores; a later one waits for that restore, within its own patience.
bool give_modes_back(std::chrono::milliseconds patience);

}  // namespace platform::x11
